#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScopedQel.h"
#include "engine/QelInput.h"
#include "object/Event.h"
#include "net/NetRole.h"
#include "net/QelNetwork.h"
#include "scene/EventManager.h"

using namespace key;

namespace {

std::vector<std::string> eventJournal;

// An object that notes every phase of every event it sees, as "name phase code", and says
// whether the mouse is inside it.
class Widget : public QelBase {
public:
    explicit Widget(std::string n) : name(std::move(n)) {}
    bool isMouseInside() override { return mouseInside; }
    QelBase* pickObject(int* skip) override { return pickOverride ? pickOverride : QelBase::pickObject(skip); }
    bool onCaptureEvent(Event* e) override { return note("capture", e, captures); }
    bool onEvent(Event* e) override {
        bool r = note("event", e, handles);
        if (e->code == EVENT_FOCUS_LOST)
            lostExtra = static_cast<QelBase*>(e->extra);
        if (deleteOnCode == e->code)
            delete this;
        return r;
    }
    bool onBubbleEvent(Event* e) override { return note("bubble", e, bubbles); }

    bool note(const char* phase, Event* e, bool result) {
        // The manager hears of its own references going null; that is not what these tests watch.
        if (e->code == EVENT_REFERENCE_CLEARED)
            return false;
        eventJournal.push_back(name + " " + phase + " " + std::to_string(e->code));
        seenRole = NetRole::current();
        lastSource = e->source;
        lastManager = e->manager;
        return result;
    }

    std::string name;
    bool mouseInside = false;
    bool captures = false;
    bool handles = true;
    bool bubbles = false;
    int deleteOnCode = -1;
    QelBase* pickOverride = nullptr;
    QelBase* lostExtra = reinterpret_cast<QelBase*>(1);
    QelBase* lastSource = nullptr;
    EventManager* lastManager = nullptr;
    NetRole* seenRole = nullptr;
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = engine->input;
        input->grabMouse(true, V3(0, 0, 0));
        engine->eventManager = &manager;
        // Events the manager sends to itself reach this handler.
        manager.eventHandler = &managerProbe;
        root.add(a);
        root.add(b);
        a->add(a1);
        eventJournal.clear();
    }
    void TearDown() override {
        manager.eventHandler = nullptr;
        engine->eventManager = nullptr;
    }

    // One frame of input followed by the event manager's routing.
    void frame() {
        input->update(1.0 / 64.0);
        manager.update(&root);
    }
    void press() {
        input->pendingButtons[0] = 1;
        frame();
    }
    void release() {
        input->pendingButtons[0] = 0;
        frame();
    }

    u3test::ScopedQel engine{true};
    QelInput* input = nullptr;
    EventManager manager;
    Widget managerProbe{"manager"};
    QelBase root;
    Widget* a = new Widget("a");
    Widget* b = new Widget("b");
    Widget* a1 = new Widget("a1");
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(EventTest, PressMovesTheFocusThenClicks) {
    a1->mouseInside = true;
    press();
    EXPECT_EQ(eventJournal, (Journal{"a capture 3", "a1 event 3", "a capture 4", "a1 event 4"}));
    EXPECT_TRUE(a1->hasFocus());
    EXPECT_TRUE(a1->containsFocus());
    EXPECT_TRUE(a->containsFocus());
    EXPECT_FALSE(a->hasFocus());
    EXPECT_FALSE(b->containsFocus());
    EXPECT_TRUE(a1->isUnderMouse());
    EXPECT_EQ(a1->lastSource, &manager);
    EXPECT_EQ(a1->lastManager, &manager);

    // Holding the button: no more clicks. A press on another object moves the focus, the old
    // focus hearing first who takes it.
    eventJournal.clear();
    frame();
    EXPECT_EQ(eventJournal, Journal{});
    release();
    a1->mouseInside = false;
    b->mouseInside = true;
    eventJournal.clear();
    press();
    EXPECT_EQ(eventJournal, (Journal{"a capture 2", "a1 event 2", "b event 3", "b event 4"}));
    EXPECT_EQ(a1->lostExtra, b);
    EXPECT_TRUE(b->hasFocus());
}

TEST_F(EventTest, PressOnEmptySpaceClearsTheFocus) {
    b->mouseInside = true;
    press();
    release();
    b->mouseInside = false;
    eventJournal.clear();
    press();
    EXPECT_EQ(eventJournal, (Journal{"b event 2", "manager event 4"}));
    EXPECT_EQ(b->lostExtra, nullptr);
    EXPECT_EQ(manager.pFocus.get(), nullptr);
    EXPECT_EQ(manager.pUnderMouse.get(), nullptr);
}

TEST_F(EventTest, DisabledObjectsAreNotPickedNorFocused) {
    // b lies over a1; disabled, the press goes to what lies beneath it.
    a1->mouseInside = true;
    b->mouseInside = true;
    b->bDisabled = true;
    press();
    EXPECT_TRUE(a1->hasFocus());
    release();

    // A picking override that returns a disabled object leaves the focus where it was and the
    // click goes to the old focus.
    a->pickOverride = b;
    b->bDisabled = false;
    root.remove(b);
    a->add(b);
    b->bDisabled = true;
    eventJournal.clear();
    press();
    EXPECT_TRUE(a1->hasFocus());
    EXPECT_EQ(eventJournal, (Journal{"a capture 4", "a1 event 4"}));
}

TEST_F(EventTest, TabPicksTheObjectBeneath) {
    a1->mouseInside = true;
    b->mouseInside = true;
    press();
    EXPECT_TRUE(b->hasFocus()) << "the later child lies on top";
    release();
    input->pendingKeys[DIK_TAB] = 1;
    press();
    EXPECT_TRUE(a1->hasFocus());
}

TEST_F(EventTest, PointerMovesAndDrags) {
    b->mouseInside = true;
    press();
    eventJournal.clear();
    input->mouseAccum[0] = 5.0f;
    frame();
    EXPECT_EQ(eventJournal, (Journal{"b event 7", "b event 5"}));

    release();
    eventJournal.clear();
    input->mouseAccum[2] = 120.0f; // the wheel alone
    frame();
    EXPECT_EQ(eventJournal, (Journal{"b event 7"}));
    eventJournal.clear();
    frame();
    EXPECT_EQ(eventJournal, Journal{}) << "no movement, no event";
}

TEST_F(EventTest, KeysAtTheRepeatRate) {
    b->mouseInside = true;
    press();
    release();
    input->repeatRate = 0.125;
    input->pendingKeys[DIK_A] = 1;
    std::vector<int> frames;
    for (int f = 0; f < 30; ++f) {
        eventJournal.clear();
        frame();
        if (eventJournal == Journal{"b event 6"})
            frames.push_back(f);
        else
            EXPECT_EQ(eventJournal, Journal{}) << f;
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 16, 24}));
}

TEST_F(EventTest, CaptureAndBubble) {
    struct Case {
        bool aCaptures, a1Disabled, a1Handles, aBubbles;
        Journal expected;
    };
    const Case cases[] = {
        {false, false, true, false, {"a capture 42", "a1 event 42"}},
        {true, false, true, false, {"a capture 42"}},
        {false, false, false, false, {"a capture 42", "a1 event 42", "a bubble 42"}},
        {false, false, false, true, {"a capture 42", "a1 event 42", "a bubble 42"}},
        // A disabled target skips its own handler; the event still bubbles.
        {false, true, true, false, {"a capture 42", "a bubble 42"}},
    };
    for (const Case& c : cases) {
        a->captures = c.aCaptures;
        a1->bDisabled = c.a1Disabled;
        a1->handles = c.a1Handles;
        a->bubbles = c.aBubbles;
        eventJournal.clear();
        manager.sendEvent(42, b, a1);
        EXPECT_EQ(eventJournal, c.expected);
        EXPECT_EQ(a1->lastSource, b);
    }

    // A disabled ancestor swallows everything below it; bubbling stops at a disabled object.
    a1->bDisabled = false;
    a->captures = false;
    a->bDisabled = true;
    eventJournal.clear();
    manager.sendEvent(42, nullptr, a1);
    EXPECT_EQ(eventJournal, Journal{});

    // Without a target the event goes to its source; with neither nothing happens.
    a->bDisabled = false;
    eventJournal.clear();
    manager.sendEvent(43, b, nullptr);
    EXPECT_EQ(eventJournal, (Journal{"b event 43"}));
    eventJournal.clear();
    manager.sendEvent(43, nullptr, nullptr);
    EXPECT_EQ(eventJournal, Journal{});
}

TEST_F(EventTest, ObjectDeletedDuringDeliveryIsNotTouched) {
    a1->mouseInside = true;
    a1->deleteOnCode = EVENT_CLICK;
    a->bubbles = false;
    a1->handles = false; // would bubble to a if it were still there
    press();
    EXPECT_EQ(eventJournal, (Journal{"a capture 3", "a1 event 3", "a bubble 3", "a capture 4", "a1 event 4"}))
        << "the click does not bubble from the destroyed object";
    EXPECT_EQ(manager.pFocus.get(), nullptr);
    EXPECT_EQ(a->firstChild, nullptr);

    // The rest of the frame's events go to the manager itself.
    b->mouseInside = false;
    eventJournal.clear();
    input->mouseAccum[0] = 3.0f;
    frame();
    EXPECT_EQ(eventJournal, (Journal{"manager event 7", "manager event 5"}));
}

TEST_F(EventTest, NewFocusDestroyedByTheOldOnesHandler) {
    // The focused object, losing the focus, destroys the one that was to take it.
    struct Killer : public QelBase {
        QelBase* victim = nullptr;
        bool onEvent(Event* e) override {
            if (e->code == EVENT_FOCUS_LOST && victim) {
                delete victim;
                victim = nullptr;
            }
            return true;
        }
    };
    Killer* killer = new Killer();
    root.add(killer);
    manager.setFocus(killer);
    killer->victim = a1;
    eventJournal.clear();
    manager.setFocus(a1);
    EXPECT_EQ(manager.pFocus.get(), nullptr);
    EXPECT_EQ(eventJournal, Journal{}) << "nothing reaches the destroyed object";
}

TEST_F(EventTest, FocusEndsWhenInactiveOrDisabled) {
    struct Case {
        void (*change)(Widget*, Widget*);
    };
    const Case cases[] = {
        {[](Widget* w, Widget*) { w->inactive = 1; }},
        {[](Widget* w, Widget*) { w->bDisabled = true; }},
        {[](Widget*, Widget* parent) { parent->bDisabled = true; }},
    };
    for (const Case& c : cases) {
        a1->inactive = 0;
        a1->bDisabled = false;
        a->bDisabled = false;
        manager.setFocus(a1);
        ASSERT_TRUE(a1->hasFocus());
        c.change(a1, a);
        frame();
        EXPECT_EQ(manager.pFocus.get(), nullptr);
    }
}

TEST_F(EventTest, RoleIsCurrentOnlyDuringDelivery) {
    QelNetwork network;
    engine->network = &network;
    {
        NetRole role("BramboXmasdemo", 1.11, "Player", 0, true);
        NetRole other("BramboXmasdemo", 1.11, "Player", 0, true);
        b->mouseInside = true;

        // Without a role of its own the manager delivers with the role that was current, and
        // leaves none.
        NetRole::setCurrent(&other);
        press();
        EXPECT_EQ(b->seenRole, &other);
        EXPECT_EQ(NetRole::current(), nullptr);
        release();

        // Its role is current while handlers run, and no role is current afterwards.
        manager.pRole.set(&role);
        NetRole::setCurrent(&other);
        input->mouseAccum[0] = 4.0f;
        frame();
        EXPECT_EQ(b->seenRole, &role);
        EXPECT_EQ(NetRole::current(), nullptr);
    }
    EXPECT_EQ(manager.pRole.get(), nullptr) << "the reference goes null with the role";
    engine->network = nullptr;
}

TEST_F(EventTest, DestroyedFocusClearsTheReference) {
    manager.setFocus(b);
    delete b;
    b = nullptr;
    EXPECT_EQ(manager.pFocus.get(), nullptr);
    frame();
}
