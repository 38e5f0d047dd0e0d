#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menu/ContextManager.h"
#include "menu/screens/ContextCredits.h"
#include "menu/screens/ContextScroller.h"

// The credits screen: how it closes, and what it shows mid-roll.

namespace {

class CreditsTest : public u3test::MenuTest {
protected:
    void SetUp() override {
        u3test::MenuTest::SetUp();
        if (IsSkipped())
            return;
        below = pushScreen();
        credits = new ContextCredits();
        stack->push(credits);
        frame(0.02);
        ASSERT_EQ(stack->top(), credits);
    }
    Context* below = nullptr;
    ContextCredits* credits = nullptr;
};

TEST_F(CreditsTest, ClosesAfter124Seconds) {
    // Long steps, so that the screen's clock takes them whole.
    qel->maxFrameDuration = 30.0;
    while (credits->time + 5.0 < 124.0)
        frame(5.0);
    frame(123.99 - credits->time);
    EXPECT_FALSE(credits->bCloseRequested);
    EXPECT_EQ(stack->top(), credits);
    frame(0.02);
    EXPECT_TRUE(credits->bCloseRequested);
    frame(0.02);
    EXPECT_EQ(stack->top(), below);
}

TEST_F(CreditsTest, ClosesOnFireAClickOrEscape) {
    const int fireKey = global->hst.keys[2 * HSTblock::CONTROL_FIRE];
    const struct {
        const char* name;
        std::function<void()> act;
    } triggers[] = {
        {"FIRE",
         [&] {
             qel->input->keys[fireKey] = 1;
             frame(0.02);
             qel->input->keys[fireKey] = 0;
         }},
        {"click", [&] { clickAt(250.0f, -200.0f); }},
        {"Escape", [&] { pressEscape(); }},
    };
    for (const auto& t : triggers) {
        SCOPED_TRACE(t.name);
        if (stack->top() != credits) {
            credits = new ContextCredits();
            stack->push(credits);
            frame(0.02);
        }
        ASSERT_EQ(stack->top(), credits);
        t.act();
        frame(0.02);
        EXPECT_EQ(stack->top(), below);
    }
}

// Twenty seconds in: the roll's lines in the middle of the view, and the version in black in
// the bottom-right corner.
TEST_F(CreditsTest, MidRollShowsTheRollAndTheVersion) {
    for (int f = 0; f < 400; ++f)
        frame(0.05);
    const UColor grey(128, 128, 128, 255);
    draw(grey);
    keep("credits-mid-roll.png");
    int bright = 0, dark = 0;
    for (int x = -300; x <= 300; x += 2)
        for (int y = -150; y <= 150; y += 2)
            bright += worldPixel((float)x, (float)y).r > 200;
    for (int x = 250; x <= 398; ++x)
        for (int y = -298; y <= -280; ++y)
            dark += worldPixel((float)x, (float)y).r < 40;
    EXPECT_GT(bright, 50);
    EXPECT_GT(dark, 20);
    // The scroller is a child of the screen, behind the label.
    EXPECT_EQ(credits->scroller->parent, credits);
}

} // namespace
