#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/TimeKeeper.h"
#include "menu/ContextManager.h"
#include "menu/RadialFader.h"
#include "scene/EventManager.h"

// The screen stack driven frame by frame with recording screens.

namespace {

using u3test::RecordingScreen;
using u3test::ScreenLog;

class StackTest : public u3test::ScreenTest {
public:
    using u3test::ScreenTest::stack;
    // A recording screen that the stack deletes when it is closed, unless told otherwise.
    RecordingScreen* screen(const std::string& name, bool deleteWhenClosed = true) {
        RecordingScreen* s = new RecordingScreen(log, name);
        s->bDeleteWhenClosed = deleteWhenClosed;
        return s;
    }
    // One frame, marked in the log.
    void step() {
        log.push_back("|");
        frame();
    }
    ScreenLog log;
};

struct StackCase {
    const char* name;
    std::function<void(StackTest&)> script;
    ScreenLog expected;
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

const std::vector<StackCase> stackCases = {
    {"PushedDuringATickWaitsForTheNextFrame",
     [](StackTest& t) {
         RecordingScreen* a = t.screen("A");
         t.stack->push(a);
         t.step();
         a->onTick = [&t](RecordingScreen& self) {
             t.stack->push(t.screen("B"));
             self.onTick = nullptr;
         };
         t.step(); // B is on the stack from here, but A is still the screen of this frame
         EXPECT_EQ(t.stack->topContext, a);
         t.step();
     },
     {"|", "A activate first", "A tick", "A draw", "|", "A tick", "A draw", "|", "A deactivate", "B activate first",
      "B tick", "B draw"}},

    {"TwoClosedScreensPopInOneTickAndOnlyTheOneBelowIsActivated",
     [](StackTest& t) {
         t.stack->push(t.screen("A"));
         t.step();
         RecordingScreen* b = t.screen("B");
         RecordingScreen* c = t.screen("C");
         t.stack->push(b);
         t.stack->push(c);
         t.step();
         b->bCloseRequested = true;
         c->bCloseRequested = true;
         t.step();
     },
     {"|", "A activate first", "A tick", "A draw", "|", "A deactivate", "C activate first", "C tick", "C draw", "|",
      "C deactivate closing", "C deleted", "B deactivate closing", "B deleted", "A activate", "A tick", "A draw"}},

    {"AClickHeldIntoTheNextScreenDoesNotCloseIt",
     [](StackTest& t) {
         RecordingScreen* below = t.screen("A");
         below->bFireCloses = true;
         t.stack->push(below);
         RecordingScreen* top = t.screen("B");
         top->bFireCloses = true;
         t.stack->push(top);
         t.step();
         qel->input->mouseButtons[0] = 1; // goes down: B closes in this very frame
         t.step();
         EXPECT_TRUE(top->bCloseRequested);
         t.step(); // still held: A becomes the top and stays
         t.step();
         EXPECT_EQ(t.stack->top(), below);
         EXPECT_FALSE(below->bCloseRequested);
     },
     {"|", "B activate first", "B tick", "B draw", "|", "B tick", "B draw", "|", "B deactivate closing", "B deleted",
      "A activate first", "A tick", "A draw", "|", "A tick", "A draw"}},

    {"FireHeldIntoTheNextScreenDoesNotCloseIt",
     [](StackTest& t) {
         const int fire = global->hst.keys[2 * HSTblock::CONTROL_FIRE];
         const int alternative = global->hst.keys[2 * HSTblock::CONTROL_FIRE + 1];
         for (const char* name : {"A", "B", "C"}) {
             RecordingScreen* s = t.screen(name);
             s->bFireCloses = true;
             t.stack->push(s);
         }
         t.step();
         qel->input->keys[fire] = 1; // C closes in this very frame
         t.step();
         t.step(); // still held: B becomes the top and stays
         qel->input->keys[alternative] = 1; // the alternative key goes down: B closes
         t.step();
         t.step(); // both held: A stays
         EXPECT_FALSE(static_cast<Context*>(t.stack->firstChild)->bCloseRequested);
     },
     {"|",         "C activate first", "C tick", "C draw", "|", "C tick", "C draw", "|", "C deactivate closing",
      "C deleted", "B activate first", "B tick", "B draw", "|", "B tick", "B draw", "|", "B deactivate closing",
      "B deleted", "A activate first", "A tick", "A draw"}},

    {"EscapeClosesInTheFrameItGoesDownAndNotTheNextScreen",
     [](StackTest& t) {
         RecordingScreen* below = t.screen("A");
         t.stack->push(below);
         t.stack->push(t.screen("B"));
         t.step();
         qel->input->keys[key::DIK_ESCAPE] = 1;
         t.step(); // B closes
         t.step(); // still held: B goes, A stays
         EXPECT_FALSE(below->bCloseRequested);
         qel->input->keys[key::DIK_ESCAPE] = 0;
         t.step();
         qel->input->keys[key::DIK_ESCAPE] = 1;
         t.step(); // down again: A closes
         EXPECT_TRUE(below->bCloseRequested);
     },
     {"|", "B activate first", "B tick", "B draw", "|", "B tick", "B draw", "|", "B deactivate closing", "B deleted",
      "A activate first", "A tick", "A draw", "|", "A tick", "A draw", "|", "A tick", "A draw"}},

    {"APoppedScreenWithoutDeleteWhenClosedStaysValidAndTheEmptyStackQuits",
     [](StackTest& t) {
         RecordingScreen* kept = t.screen("A", false);
         t.stack->push(kept);
         t.step();
         kept->bCloseRequested = true;
         t.step(); // popped, not deleted; the stack is empty
         EXPECT_EQ(kept->parent, nullptr);
         EXPECT_TRUE(t.stack->quitRequested);
         t.stack->push(kept); // its creator may push it again
         t.step();
         EXPECT_TRUE(t.stack->quitRequested); // the request stays once raised
         kept->bCloseRequested = true;
         t.step();
         delete kept;
     },
     {"|", "A activate first", "A tick", "A draw", "|", "A deactivate closing", "|", "A activate", "A tick", "A draw",
      "|", "A deactivate closing", "A deleted"}},

    {"ShowFpsUnderATopThatHidesTheCounterLeavesTheRateAlone",
     [](StackTest& t) {
         global->hst.bShowFps = 1;
         RecordingScreen* a = t.screen("A");
         a->bHideFps = true;
         t.stack->push(a);
         t.step();
         t.step();
         EXPECT_EQ(t.stack->fpsValue, 0.0f);
         EXPECT_EQ(t.stack->fpsNextUpdate, 0.0);
     },
     {"|", "A activate first", "A tick", "A draw", "|", "A tick", "A draw"}},

    {"EscapeAndClicksLeaveScreensThatDoNotAskForThem",
     [](StackTest& t) {
         RecordingScreen* a = t.screen("A");
         a->bEscapeCloses = false;
         t.stack->push(a);
         qel->input->keys[key::DIK_ESCAPE] = 1;
         qel->input->mouseButtons[1] = 1;
         t.step(); // neither Escape nor a click closes a screen that does not ask for it
         EXPECT_FALSE(a->bCloseRequested);
     },
     {"|", "A activate first", "A tick", "A draw"}},
};

} // namespace

class StackTable : public StackTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackTable, Case) {
    GetParam().script(*this);
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Stack, StackTable, ::testing::ValuesIn(stackCases),
                         [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

TEST_F(StackTest, IrisClosedOnAFrameWithANewTopOpensOverOneSecond) {
    stack->push(screen("A"));
    stack->fader->current = stack->fader->target = 1.0f;
    frame(0.02); // the activation sets the target back to 0; the fader then takes one step
    EXPECT_FLOAT_EQ(stack->fader->target, 0.0f);
    EXPECT_NEAR(stack->fader->current, 0.98f, 1e-5f);
    for (int i = 0; i < 24; ++i)
        frame(0.02);
    EXPECT_NEAR(stack->fader->current, 0.5f, 1e-4f);
    for (int i = 0; i < 24; ++i)
        frame(0.02);
    EXPECT_GT(stack->fader->current, 0.0f);
    frame(0.02);
    frame(0.02); // a last step is clamped at the target
    EXPECT_EQ(stack->fader->current, 0.0f);
}

TEST_F(StackTest, TheTopScreensPointerFlagSetsThePointerMode) {
    RecordingScreen* a = screen("A");
    a->bShowPointer = false;
    stack->push(a);
    frame();
    EXPECT_FALSE(qel->input->bUngrabAtEdge);
    a->bShowPointer = true; // copied every frame, not only on activation
    frame();
    EXPECT_TRUE(qel->input->bUngrabAtEdge);
}

TEST_F(StackTest, OnlyTheTopScreensObjectsAreFoundUnderTheMouse) {
    // A screen that is hit wherever the mouse is.
    struct Everywhere : RecordingScreen {
        using RecordingScreen::RecordingScreen;
        bool isMouseInside() override { return true; }
    };
    Everywhere* below = new Everywhere(log, "A");
    Everywhere* top = new Everywhere(log, "B");
    below->bDeleteWhenClosed = top->bDeleteWhenClosed = true;
    stack->push(below);
    stack->push(top);
    int skip = 0;
    EXPECT_EQ(stack->pickObject(&skip), top);
    skip = 1; // the second hit would be below the top screen: there is none
    EXPECT_EQ(stack->pickObject(&skip), nullptr);
    frame();
    EXPECT_EQ(qel->eventManager->pUnderMouse.get(), top);
}

TEST_F(StackTest, DeletingTheStackDeletesTheScreensItOwnsAndUnlinksTheOthers) {
    RecordingScreen* kept = screen("A", false);
    stack->push(kept);
    stack->push(screen("B"));
    frame();
    log.clear();
    delete stack;
    global->contextManager = stack = new ContextManager();
    EXPECT_EQ(log, (ScreenLog{"B deleted"}));
    EXPECT_EQ(kept->parent, nullptr);
    delete kept;
}

TEST_F(StackTest, FrameRateGraphAtDebugLevelFour) {
    RecordingScreen* a = screen("A");
    a->bShowPointer = false;
    stack->push(a);
    frame();
    for (int i = 0; i < 512; ++i) // 20 frames a second, then 40 and 80 for the latest frames
        qel->frameRateHistory[i] = 20;
    for (int i = 0; i < 100; ++i)
        qel->frameRateHistory[(qel->frameCounter - i + 512) % 512] = i < 50 ? 80 : 40;
    // A line one pixel wide at a whole-unit height lands on one of the two rows it borders.
    auto colourAt = [this](float x, float y) {
        UColor c = worldPixel(x, y);
        if (c.r + c.g + c.b == 0)
            c = worldPixel(x, y - 1.0f);
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    draw();
    EXPECT_EQ(colourAt(390, -300 + 80 / 4), "0,0,0") << "no graph below debug level 4";
    qel->debugLevel = 4;
    draw();
    qel->debugLevel = 0;
    // Newest sample at the right edge, one unit per frame to the left; height sample / 4.
    EXPECT_EQ(colourAt(390, -300 + 80 / 4), "0,128,0");
    EXPECT_EQ(colourAt(330, -300 + 40 / 4), "192,192,0");
    EXPECT_EQ(colourAt(100, -300 + 20 / 4), "128,0,0");
    EXPECT_EQ(colourAt(-150, -300 + 20 / 4), "0,0,0") << "512 samples reach 512 units in from the right";
    // The line of the player's frame cap.
    EXPECT_EQ(colourAt(0, -300 + 100 / 4), "0,0,255");
    global->hst.maximumFps = 60;
    qel->debugLevel = 4;
    draw();
    qel->debugLevel = 0;
    EXPECT_EQ(colourAt(0, -300 + 60 / 4), "0,0,255");
    EXPECT_NE(colourAt(0, -300 + 100 / 4), "0,0,255");
}

// The counter shows the engine's forced frame rate, one over the last frame's whole period,
// whatever one frame's own work took, and changes at most eight times a second.
TEST_F(StackTest, FrameRateCounterShowsTheForcedFrameRate) {
    addFont("fontSmall");
    RecordingScreen* a = screen("A");
    a->bShowPointer = false;
    stack->push(a);
    frame();
    // The top-right corner: the counter is drawn there only with SHOWFPS on.
    auto lit = [this] {
        int count = 0;
        for (int x = 740; x < 800; ++x)
            for (int y = 0; y < 20; ++y)
                count += pixel(x, y).r > 128;
        return count;
    };
    draw();
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(stack->fpsValue, 0.0f);

    global->hst.bShowFps = 1;
    qel->workFrameRate = 1000.0; // a quick frame's own work: no measure of the rate drawn
    struct Case {
        double step; // seconds of game time per frame
        float shown;
    } cases[] = {{0.02, 50.0f}, {0.025, 40.0f}, {0.04, 25.0f}, {0.1, 10.0f}, {0.01, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a frame every " << c.step << " s");
        for (double t = 0.0; t < 2.0; t += c.step)
            frame(c.step);
        EXPECT_NEAR(stack->fpsValue, c.shown, 0.05f);
        EXPECT_EQ(stack->fpsValue, (float)qel->forcedFrameRate);
    }
    draw();
    EXPECT_GT(lit(), 10);

    // The last frame's rate, not an average: quick frames up to a refresh, then a slow frame
    // and a quick one; the refresh in the quick one shows the slow frame's rate (the counter is
    // drawn before the frame measures itself).
    const double due = stack->fpsNextUpdate;
    while (qel->timeKeeper->getTime() <= due)
        frame(0.01);
    frame(0.1);
    frame(0.05);
    EXPECT_NEAR(stack->fpsValue, 10.0f, 0.01f);

    // Between two refreshes the shown value stands still, however the rate changes.
    const double next = stack->fpsNextUpdate;
    const float shown = stack->fpsValue;
    EXPECT_LE(next - qel->timeKeeper->getTime(), 0.125 + 1e-9);
    while (qel->timeKeeper->getTime() + 0.05 <= next) {
        frame(0.05);
        EXPECT_EQ(stack->fpsValue, shown);
    }
    for (int i = 0; i < 30; ++i)
        frame(0.05);
    EXPECT_NEAR(stack->fpsValue, 20.0f, 0.05f);
}

// A screen whose own display holds the top of the view (a level's HUD) has the counter in the
// bottom-right corner, and nothing of it at the top.
TEST_F(StackTest, TheCounterGoesToTheBottomForAScreenThatHoldsTheTop) {
    addFont("fontSmall");
    global->hst.bShowFps = 1;
    RecordingScreen* a = screen("A");
    a->bShowPointer = false;
    a->bFpsAtBottom = true;
    stack->push(a);
    for (int i = 0; i < 10; ++i)
        frame(0.02);
    auto lit = [this](int top) {
        int count = 0;
        for (int x = 740; x < 800; ++x)
            for (int y = top; y < top + 20; ++y)
                count += pixel(x, y).r > 128;
        return count;
    };
    draw();
    EXPECT_EQ(lit(0), 0);
    EXPECT_GT(lit(580), 10);
}
