// The end roll: its timed lines, the background it opens over, and the credits roll at 84 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ValleyScreensFixture.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/screens/ContextWin.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/RadialFader.h"
#include "menu/screens/ContextPre.h"
#include "menu/screens/ContextScroller.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"

namespace gametest {
namespace {

// Marks a line already seen by a test (the id of an object that no role knows).
const int32_t SEEN = 0x5EE;

// Walks the global object list rather than one screen's children, so a roll is counted wherever it
// hangs. One already marked for deletion is left out.
int liveScrollers() {
    int n = 0;
    for (BasicLink* node = QelBase::globalObjects().firstChild; node; node = node->next) {
        QelBase* object = QelBase::ownerOf(node);
        if (dynamic_cast<ContextScroller*>(object) && !object->pendingDelete)
            ++n;
    }
    return n;
}

// A line can exist long before it shows: it counts as visible only once its delay has run out, and
// stops counting when its elapsed time reaches its duration.
bool visible(const RenderableText* t) { return !t->pendingDelete && t->delay <= 0.0 && t->elapsed < t->duration; }

// Drives the end roll by calling its tick directly, without the stack, so each test here creates
// the screen and deletes it itself.
class EndRoll : public ValleyScreens {
protected:
    // Runs the screen's clock as its tick does, in steps of dt up to `until`.
    void run(ContextWin* win, double dt, double until, const std::function<void(double)>& afterStep) {
        // The small tolerance keeps the last step: repeated sums of 0.1 are not exact and could
        // land just above the limit.
        while (clockTime + dt <= until + 1e-9) {
            clockTime += dt;
            win->tickContents(clockTime, dt);
            afterStep(clockTime);
        }
    }
    double clockTime = 0.0;
};

TEST_F(EndRoll, EveryEventFiresOnceInTheFrameThatReachesIt) {
    // These are the times at which the lines are created, not when they show: WIN32 and WIN33 are
    // made at 15 s together with WIN31 and appear later through their delays.
    const std::map<std::string, double> moments = {
        {qelText(Language::WIN11), 5.0},  {qelText(Language::WIN21), 10.0}, {qelText(Language::WIN31), 15.0},
        {qelText(Language::WIN32), 15.0}, {qelText(Language::WIN33), 15.0}, {qelText(Language::WIN41), 28.0},
        {qelText(Language::WIN51), 33.0}, {qelText(Language::WIN52), 33.0}, {qelText(Language::WIN53), 33.0},
        {qelText(Language::WIN54), 33.0}, {qelText(Language::WIN55), 33.0}, {qelText(Language::WIN61), 54.0},
        {qelText(Language::WIN62), 54.0}, {qelText(Language::WIN71), 63.0}, {qelText(Language::WIN72), 63.0},
        {qelText(Language::WIN73), 63.0},
    };
    const double dt = 0.1;
    ContextWin* win = new ContextWin();
    // The screen is never pushed here, so the test makes the activation call itself before the
    // clock runs.
    win->onActivate(true);
    std::map<std::string, std::vector<double>> made;
    double sharpAt = -1.0, scrollerAt = -1.0;
    int scrollers = 0;
    run(win, dt, 90.0, [&](double t) {
        if (!ContextPre::ofApplication()->bBlurred && sharpAt < 0.0)
            sharpAt = t;
        int scrollersNow = 0;
        for (BasicLink* l = win->firstChild; l; l = l->next) {
            if (dynamic_cast<ContextScroller*>(l))
                ++scrollersNow;
            RenderableText* line = dynamic_cast<RenderableText*>(l);
            if (!line || line->objectUID == SEEN)
                continue;
            // A line stays a child over many steps, so it is marked once recorded. Two separate
            // lines with the same text would still give two entries and fail the size check below.
            line->objectUID = SEEN;
            made[line->text.c_str()].push_back(t);
            // The alpha is taken from the line itself, so only red, green and blue are checked.
            EXPECT_EQ(line->color, UColor(255, 128, 255, line->color.a));
            EXPECT_EQ(line->pFont, findResource<FontQuad>(
                                       line->text == qelText(Language::WIN11) ? "fontLarge" : "fontMediumOutline"));
        }
        // Must come before the maximum is updated, otherwise the first step with a roll would go
        // unnoticed.
        if (scrollersNow > scrollers && scrollerAt < 0.0)
            scrollerAt = t;
        scrollers = std::max(scrollers, scrollersNow);
    });
    // Compared before the loop, because made[text] inserts an empty entry for a line that never
    // came. Equal sizes also rule out unexpected lines.
    EXPECT_EQ(made.size(), moments.size());
    for (const auto& [text, at] : moments) {
        SCOPED_TRACE(text);
        ASSERT_EQ(made[text].size(), 1u);
        // The line must come in the first step at or past its moment: for 5.0 that is from 5.0 up
        // to, but not including, 5.1.
        EXPECT_GE(made[text][0], at);
        EXPECT_LT(made[text][0], at + dt);
    }
    EXPECT_GE(sharpAt, 3.0);
    EXPECT_LT(sharpAt, 3.0 + dt);
    EXPECT_GE(scrollerAt, ContextWin::CREDITS_TIME);
    EXPECT_LT(scrollerAt, ContextWin::CREDITS_TIME + dt);
    EXPECT_EQ(scrollers, 1);
    delete win;
}

TEST_F(EndRoll, AGroupsLinesAppearFourSecondsApartAndVanishTogether) {
    const std::vector<std::pair<std::string, double>> group = {
        {qelText(Language::WIN31), 15.0}, {qelText(Language::WIN32), 19.0}, {qelText(Language::WIN33), 23.0}};
    ContextWin* win = new ContextWin();
    std::map<std::string, std::pair<double, double>> shown; // first and last time visible
    run(win, 0.1, 30.0, [&](double t) {
        for (BasicLink* l = win->firstChild; l; l = l->next) {
            RenderableText* line = dynamic_cast<RenderableText*>(l);
            if (!line || !visible(line))
                continue;
            // try_emplace leaves an existing entry alone, so the first time stays fixed while the
            // next line moves the last time on.
            auto [it, fresh] = shown.try_emplace(line->text.c_str(), t, t);
            it->second.second = t;
        }
    });
    for (const auto& [text, from] : group) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(shown.count(text));
        // The tolerance is one and a half steps of 0.1 s. All three lines share the end at 27 s,
        // four seconds after the last one appears.
        EXPECT_NEAR(shown[text].first, from, 0.15);
        EXPECT_NEAR(shown[text].second, 27.0, 0.15);
    }
    delete win;
}

class EndRollOnTheStack : public EndRoll {
protected:
    void SetUp() override {
        EndRoll::SetUp();
        // A skip in the base set-up returns only from that function, so it has to be tested here
        // before the fixture is used.
        if (IsSkipped())
            return;
        // Gives the stack a screen to fall back to when the end roll closes.
        below = pushScreen();
        // Long steps, so that the screen's clock takes them whole.
        qel->maxFrameDuration = 30.0;
    }
    ContextWin* open() {
        ContextWin* win = new ContextWin();
        stack->push(win);
        frame(0.02);
        EXPECT_EQ(stack->top(), win);
        return win;
    }
    void until(Context* screen, double t) {
        // Takes 5 s steps while more than 5 s remain, then the rest in one frame. From 0.02 to
        // 83.9 that is sixteen steps to 80.02 and a last one of 3.88. The target must not lie
        // behind the screen's time.
        while (screen->time + 5.0 < t)
            frame(5.0);
        frame(t - screen->time);
    }
    Context* below = nullptr;
};

// It opens from black over the blurred background, which turns sharp from 3 s on.
TEST_F(EndRollOnTheStack, OpensFromBlackOverTheBlurredBackground) {
    // Starts from a sharp background, so the blur checked below must come from opening the screen.
    ContextPre::ofApplication()->bBlurred = false;
    ContextPre::ofApplication()->blend = 0.0f;
    ContextWin* win = open();
    RadialFader* fader = stack->fader;
    EXPECT_GT(fader->current, 0.9f);
    EXPECT_EQ(fader->target, 0.0f);
    EXPECT_TRUE(ContextPre::ofApplication()->bBlurred);
    EXPECT_GT(ContextPre::ofApplication()->blend, 0.9f);
    EXPECT_FALSE(win->bShowPointer);
    until(win, 2.9);
    EXPECT_TRUE(ContextPre::ofApplication()->bBlurred);
    frame(0.2);
    EXPECT_FALSE(ContextPre::ofApplication()->bBlurred);
}

TEST_F(EndRollOnTheStack, FireBeforeTheCreditsLeavesWithoutARoll) {
    const int fireKey = global->hst.keys[2 * HSTblock::CONTROL_FIRE];
    ContextWin* win = open();
    until(win, 80.0);
    EXPECT_EQ(liveScrollers(), 0);
    // The key is held for one frame and released for the next; the stack is checked only after
    // both.
    qel->input->keys[fireKey] = 1;
    frame(0.02);
    qel->input->keys[fireKey] = 0;
    frame(0.02);
    EXPECT_EQ(stack->top(), below);
    // Well past the roll's moment, on the screen below.
    for (int i = 0; i < 4; ++i)
        frame(5.0);
    // The four frames add 20 s, which from about 80 s goes well beyond 84 s. The global count
    // would also find a roll attached to another screen.
    EXPECT_EQ(liveScrollers(), 0);
}

// The roll is the credits followed by the closing joke, once.
TEST_F(EndRollOnTheStack, TheCreditsRollStartsAt84SecondsWithTheClosingLines) {
    ContextWin* win = open();
    until(win, 83.9);
    EXPECT_EQ(liveScrollers(), 0);
    frame(0.2);
    ASSERT_EQ(liveScrollers(), 1);
    ContextScroller* roll = nullptr;
    for (BasicLink* l = win->firstChild; l; l = l->next)
        if (auto* s = dynamic_cast<ContextScroller*>(l))
            roll = s;
    ASSERT_NE(roll, nullptr);
    std::vector<std::string> tail;
    // The 46 entries are four joke lines with ten blanks before each (44), the THEEND line and the
    // blank before it. Walking back from the last child and inserting at the front keeps the
    // reading order.
    for (BasicLink* l = roll->roll->lastChild; l && tail.size() < 4 * 11 + 2; l = l->prev)
        tail.insert(tail.begin(), static_cast<RenderableText*>(l)->text.c_str());
    std::vector<std::string> expected = {qelText(Language::THEEND)};
    for (Language::StringsEnum id : {Language::WIN81, Language::WIN82, Language::WIN83, Language::WIN84}) {
        expected.insert(expected.end(), 10, "");
        expected.push_back(qelText(id));
    }
    expected.insert(expected.begin(), "");
    EXPECT_EQ(tail, expected);
    // Long after the start there is still exactly one roll: the event has not fired again.
    until(win, 120.0);
    EXPECT_EQ(liveScrollers(), 1);
}

} // namespace
} // namespace gametest
