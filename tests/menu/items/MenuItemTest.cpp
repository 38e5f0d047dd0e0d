#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FatalPath.h"
#include "MenuTest.h"
#include "NeedsDisplay.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menu/ContextManager.h"
#include "fx/StretchSkin.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuItem.h"
#include "render/Skin.h"

// The menu item base: hover, highlight, wobble, hover texts and caption, driven frame by frame
// with the mouse placed directly.

namespace {

using u3test::FRAME_COLOUR;
using u3test::HIGHLIGHT_COLOUR;

class ItemTest : public u3test::MenuTest {
protected:
    MenuItem* addItem(float x, float y) {
        if (!screen)
            screen = pushScreen();
        MenuItem* item = new MenuItem(x, y, 0.0f, "Caption", "Tip");
        screen->add(item);
        return item;
    }
    // Whitish pixels in the band at the bottom of the screen where hover texts stand.
    int bottomTextPixels() {
        int n = 0;
        for (int x = -150; x <= 150; ++x)
            for (int y = -296; y <= -270; ++y)
                n += u3test::whitish(worldPixel((float)x, (float)y));
        return n;
    }
    Context* screen = nullptr;
};

} // namespace

// An item's frame and highlight keep both rounded ends at their pixel size and stretch only
// between them: 16 pixels at each end of a line, 36 at each end of a button, nothing cut off at
// the top or bottom (with a bottom border and no right one, a line's right end was stretched
// and a strip of its foot drawn apart).
TEST_F(ItemTest, FramesKeepBothEndsAndStretchBetween) {
    if (!screen)
        screen = pushScreen();
    MenuItem* line = addItem(0.0f, 0.0f);
    MenuButton* button = new MenuButton(0.0f, -100.0f, 0.0f, "Button", "");
    screen->add(button);
    const struct {
        MenuItem* item;
        int end;
    } cases[] = {{line, 16}, {button, 36}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        for (Renderable* r : {static_cast<Renderable*>(c.item), &c.item->highlight}) {
            auto* skin = static_cast<StretchSkin*>(r->pSkin);
            EXPECT_EQ(skin->borderLeft, c.end);
            EXPECT_EQ(skin->borderRight, c.end);
            EXPECT_EQ(skin->borderTop, 0);
            EXPECT_EQ(skin->borderBottom, 0);
        }
    }
}

// Entering starts one wobble; staying inside lets it run out and never restarts it; only
// leaving and coming back does.
TEST_F(ItemTest, OneWobblePerEntry) {
    MenuItem* item = addItem(0.0f, 0.0f);
    struct Step {
        bool inside;
        int frames;
        int wobblesStarted; // frames of the step in which the wobble (re)started
    };
    const std::vector<Step> steps = {{false, 3, 0}, {true, 1, 1}, {true, 30, 0}, {false, 2, 0},
                                     {true, 1, 1},  {true, 5, 0}, {false, 1, 0}, {true, 1, 1}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        int started = 0;
        for (int f = 0; f < steps[i].frames; ++f) {
            mouseAt(steps[i].inside ? 10.0f : 300.0f, 0.0f);
            frame(0.02);
            started += item->pulse == 1.0f;
        }
        EXPECT_EQ(started, steps[i].wobblesStarted);
        EXPECT_EQ(item->bHover, steps[i].inside);
    }
    // While it runs the item squashes and stretches, keeping its area; 0.25 s after entering
    // it rests at scale 1.
    mouseAt(300.0f, 0.0f);
    frame(0.02);
    mouseAt(10.0f, 0.0f);
    frame(0.02);
    frame(0.05);
    EXPECT_NE(item->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(item->scale.x * item->scale.y, 1.0f);
    for (int f = 0; f < 5; ++f)
        frame(0.05);
    EXPECT_EQ(item->scale.x, 1.0f);
    EXPECT_EQ(item->scale.y, 1.0f);
}

// The hover area is the frame's rectangle at the item's place: left and lower edges inside,
// right and upper outside, also while the wobble has the item squashed.
TEST_F(ItemTest, HoverAreaIsTheFramesRectangle) {
    MenuItem* item = addItem(100.0f, 50.0f);
    const float halfW = 128.0f, halfH = item->pSkin->height / 2;
    ASSERT_EQ(item->pSkin->width, 256.0f);
    struct Spot {
        float x, y;
        bool inside;
    };
    const std::vector<Spot> spots = {
        {100 - halfW, 50, true},         {100 + halfW, 50, false},        {100 + halfW - 0.5f, 50, true},
        {100, 50 - halfH, true},         {100, 50 + halfH, false},        {100, 50 + halfH - 0.5f, true},
        {100 - halfW - 0.5f, 50, false}, {100, 50 - halfH - 0.5f, false},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
        mouseAt(300.0f, -200.0f); // away, then onto the item at the centre: the wobble starts
        frame();
        mouseAt(100.0f, 50.0f);
        frame();
        frame();
        ASSERT_NE(item->scale.x, 1.0f);
        mouseAt(s.x, s.y);
        frame();
        EXPECT_EQ(item->bHover, s.inside);
    }
}

// A disabled item still reports the hover and shows its disabled text instead of the tooltip,
// but no highlight, and its caption fades to alpha 64.
TEST_F(ItemTest, DisabledItemHoversWithoutHighlight) {
    struct Case {
        bool disabled;
        const char* tooltip;
        const char* disabledText;
        bool textAtBottom;
    };
    const std::vector<Case> cases = {
        {false, "Tip", "", true},
        {false, "", "Not now", false},
        {true, "Tip", "", false},
        {true, "", "Not now", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.disabled << " '" << c.tooltip << "' '" << c.disabledText << "'");
        MenuItem* item = addItem(0.0f, 0.0f);
        item->bDisabled = c.disabled;
        item->tooltip = c.tooltip;
        item->disabledText = c.disabledText;
        hover(-100.0f, 0.0f);
        EXPECT_TRUE(item->bHover);
        EXPECT_EQ(item->colorCurrent.a, c.disabled ? 64 : 255);
        draw();
        EXPECT_EQ(bottomTextPixels() > 20, c.textAtBottom);
        EXPECT_TRUE(u3test::near(worldPixel(60.0f, 0.0f), c.disabled ? FRAME_COLOUR : HIGHLIGHT_COLOUR));
        item->deleteMe();
    }
}

// The highlight's strength follows the time spent over the item: full 0.25 s after entering,
// gone 0.25 s after leaving, and in proportion in between.
TEST_F(ItemTest, HighlightFadesInAndOutInAQuarterSecond) {
    MenuItem* item = addItem(0.0f, 0.0f);
    struct Step {
        bool inside;
        int frames; // of 0.05 s each
        double fade;
    };
    const std::vector<Step> steps = {{true, 1, 0.2},  {true, 1, 0.4},  {true, 3, 1.0}, {true, 2, 1.0},
                                     {false, 2, 0.6}, {false, 3, 0.0}, {true, 3, 0.6}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.inside << " " << s.frames);
        mouseAt(s.inside ? -100.0f : 300.0f, 0.0f);
        for (int f = 0; f < s.frames; ++f)
            frame(0.05);
        EXPECT_NEAR(item->hoverFade, s.fade, 1e-6);
        draw();
        UColor p = worldPixel(60.0f, 0.0f);
        if (s.fade == 0.0) {
            EXPECT_TRUE(u3test::near(p, FRAME_COLOUR));
            continue;
        }
        EXPECT_EQ(item->highlight.color.a, (int)(item->hoverFade * 255.0));
        // The highlight over the frame, blended by its alpha.
        float a = (float)item->highlight.color.a / 255.0f;
        auto mix = [a](uint8_t top, uint8_t under) { return (uint8_t)std::lround(top * a + under * (1 - a)); };
        UColor blend(mix(HIGHLIGHT_COLOUR.r, FRAME_COLOUR.r), mix(HIGHLIGHT_COLOUR.g, FRAME_COLOUR.g),
                     mix(HIGHLIGHT_COLOUR.b, FRAME_COLOUR.b));
        EXPECT_TRUE(u3test::near(p, blend)) << (int)p.r << "," << (int)p.g << "," << (int)p.b;
    }
}

// A click sets the pressed flag, which the screen reads once.
TEST_F(ItemTest, PressedIsReadOnce) {
    MenuItem* item = addItem(0.0f, 0.0f);
    item->onClick();
    EXPECT_TRUE(played("mouseClick"));
    EXPECT_TRUE(item->wasPressed());
    EXPECT_FALSE(item->wasPressed());
    // A plain item never clicks itself.
    hoverAndClick(0.0f, 0.0f, NOTICED);
    EXPECT_FALSE(item->wasPressed());
    EXPECT_FALSE(played("mouseClick"));
}

// setWidth changes the hover area and moves a left caption to end 5 units before the frame.
TEST_F(ItemTest, WidthMovesHoverAreaAndLeftCaption) {
    MenuItem* item = addItem(50.0f, 0.0f);
    item->caption = "WWW";
    item->setWidth(160);
    EXPECT_EQ(item->pSkin->width, 160.0f);
    EXPECT_EQ(item->highlight.pSkin->width, 160.0f);
    mouseAt(50.0f + 100.0f, 0.0f); // inside at 256, outside at 160
    frame();
    EXPECT_FALSE(item->bHover);
    mouseAt(50.0f - 80.0f, 0.0f);
    frame();
    EXPECT_TRUE(item->bHover);

    hover(300.0f, 200.0f);
    draw(UColor(255, 255, 255, 255));
    // The caption is dark on the white background, right-aligned at x - 85 = -35; the frame
    // begins at -30.
    int right = -1000;
    for (int x = -200; x < -30; ++x)
        for (int y = -10; y <= 10; ++y)
            if (worldPixel((float)x, (float)y).r < 200)
                right = std::max(right, x);
    EXPECT_GE(right, -38);
    EXPECT_LE(right, -35);
}

// The item is drawn in the screen tests' window.
namespace {
class MenuItemDeath : public ::testing::Test, u3test::NeedsDisplay {};
} // namespace

// A caption location outside 4, 5, 6 and 8 ends the program at the first draw.
TEST_F(MenuItemDeath, UnknownCaptionLocationIsFatal) {
    struct Environment : u3test::MenuTest {
        void TestBody() override {}
        using u3test::MenuTest::SetUp;
        using u3test::MenuTest::stack;
    };
    EXPECT_FATAL(
        {
            Environment environment; // on the stack, so the leak check at the child's exit sees it
            environment.SetUp();
            Context screen;
            MenuItem* item = new MenuItem(0.0f, 0.0f, 0.0f, "Caption", "Tip");
            screen.add(item);
            item->captionLocation = 7;
            screen.doRender();
        },
        "Invalid caption location\\.");
}
