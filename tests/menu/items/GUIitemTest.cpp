// GUI items on a screen: skins and sizes, hover and disabled colours, hidden items, caption
// placement and cutting, children on their parent's transform, and restyling a drawn item.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FatalPath.h"
#include "GuiFixture.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "fx/StretchSkin.h"
#include "menu/items/GUIitem.h"
#include "menu/items/GUIthemeMinimal.h"
#include "menu/items/GUIthemeStandard.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "scene/Context.h"
#include "scene/EventManager.h"

using guitest::GuiWorld;
using GUIitemDeath = guitest::GuiWorldTest;

namespace {

// An item of the standard theme's generic style on the screen, 100 x 20 inside, at (x, y).
GUIitem* addItem(Context* screen, GUItheme* theme, int style, float x, float y, int w = 100, int h = 20) {
    GUIitem* item = new GUIitem(theme, style);
    item->setSize(w, h);
    V3 at(x, y, 0.0f);
    item->set(nullptr, &at, nullptr, nullptr);
    screen->add(item);
    return item;
}

// Draws a text with the font once, where the screen's items draw (under its camera): the
// picture an item's caption must make.
class TextProbe : public QelBase {
public:
    TextProbe(FontQuad* font_, float x_, float y_, UColor colour_, int flags_, const std::string& text_)
        : font(font_), x(x_), y(y_), colour(colour_), flags(flags_), text(text_) {}
    void render() override { font->drawAt(x, y, 0.0f, colour, flags, text); }
    FontQuad* font;
    float x, y;
    UColor colour;
    int flags;
    UString text;
};

bool allBlack(const std::string& rgb) {
    for (char c : rgb)
        if (c != 0)
            return false;
    return true;
}

} // namespace

TEST_F(GUIitems, StyleZeroHasNoSkinsAndSetSizeOnlyStoresTheSize) {
    for (GUItheme* theme : std::vector<GUItheme*>{themeStandard, themeMinimal}) {
        GUIitem* item = addItem(screen, theme, 0, 0, 0, 40, 12);
        EXPECT_EQ(item->width, 40);
        EXPECT_EQ(item->height, 12);
        EXPECT_EQ(item->skinNormal, nullptr);
        EXPECT_EQ(item->skinFocused, nullptr);
        EXPECT_EQ(item->skinDisabled, nullptr);
        item->setSize(70, 30);
        EXPECT_EQ(item->width, 70);
        EXPECT_EQ(item->skinNormal, nullptr);
        // Drawn, it shows nothing of its own: no frame, and no caption while that is empty.
        drawScreen();
        EXPECT_EQ(item->pSkin, nullptr);
        EXPECT_TRUE(allBlack(drawScreen()));
        delete item;
    }
}

TEST_F(GUIitems, SkinsFramePlusInnerSizeFromTheStyleTexture) {
    GUIitem* item = addItem(screen, themeStandard, 2, 0, 0, 100, 20);
    ASSERT_NE(item->skinNormal, nullptr);
    // Frame 1 normal, 0 disabled, 2 focused, each frame width 1 around the inner size.
    Texture* generic = frameTextures[2];
    EXPECT_EQ(item->skinNormal->pSource, generic->skins[1]);
    EXPECT_EQ(item->skinDisabled->pSource, generic->skins[0]);
    EXPECT_EQ(item->skinFocused->pSource, generic->skins[2]);
    for (StretchSkin* skin : {item->skinNormal, item->skinFocused, item->skinDisabled}) {
        EXPECT_EQ(skin->width, 102.0f);
        EXPECT_EQ(skin->height, 22.0f);
    }
    // Built with no size yet, the skins are the frame alone.
    GUIitem fresh(themeStandard, 2);
    EXPECT_EQ(fresh.skinNormal->width, 2.0f);
    EXPECT_EQ(fresh.skinNormal->height, 2.0f);
}

// Each border value reaches its own side of the nine-slice skin.
TEST_F(GUIitems, BordersReachTheirSides) {
    GUIitem* item = addItem(screen, themeStandard, 10, 0, 0);
    for (StretchSkin* skin : {item->skinNormal, item->skinFocused, item->skinDisabled}) {
        EXPECT_EQ(skin->borderLeft, 10);
        EXPECT_EQ(skin->borderTop, 5);
        EXPECT_EQ(skin->borderRight, 5);
        EXPECT_EQ(skin->borderBottom, 10);
    }
}

// The mouse comes onto the item, stays, then leaves; the caption colour follows hoverFade,
// 4 per second in each direction.
TEST_F(GUIitems, HoverFadesToTheHighlightAndBackInAQuarterSecond) {
    GUIitem* item = addItem(screen, themeStandard, 2, 0, 0);
    moveMouseTo(300, 250);
    frame(0.05);
    EXPECT_EQ(item->colourCurrent, item->colourNormal);
    moveMouseTo(10, 5);
    frame(0.0); // the event manager finds the item under the mouse after the screen's tick
    struct Step {
        double elapsed;
        double fade;
    };
    const Step in[] = {{0.05, 0.2}, {0.10, 0.4}, {0.15, 0.6}, {0.20, 0.8}, {0.25, 1.0}, {0.30, 1.0}};
    for (const Step& s : in) {
        frame(0.05);
        SCOPED_TRACE(s.elapsed);
        EXPECT_TRUE(item->hovered);
        EXPECT_NEAR(item->hoverFade, s.fade, 1e-9);
        EXPECT_EQ(item->colourCurrent, lerpColor(item->colourNormal, item->colourHighlight, (float)item->hoverFade));
    }
    EXPECT_EQ(item->colourCurrent, item->colourHighlight);
    moveMouseTo(-300, 250);
    frame(0.0);
    const Step out[] = {{0.05, 0.8}, {0.20, 0.2}, {0.25, 0.0}};
    double elapsed = 0.0;
    for (const Step& s : out) {
        while (elapsed < s.elapsed - 1e-9) {
            frame(0.05);
            elapsed += 0.05;
        }
        SCOPED_TRACE(s.elapsed);
        EXPECT_FALSE(item->hovered);
        EXPECT_NEAR(item->hoverFade, s.fade, 1e-9);
    }
    EXPECT_EQ(item->colourCurrent, item->colourNormal);
}

// Disabling shows the disabled colour in the next tick while the fade goes on underneath; a
// disabled parent disables its children the same way.
TEST_F(GUIitems, DisabledColourAtOnceWhileTheFadeRunsOn) {
    GUIitem* item = addItem(screen, themeStandard, 2, 0, 0);
    drawScreen(); // an item is found under the mouse once it has been drawn with its skin
    moveMouseTo(0, 0);
    frame(0.0);
    frame(0.05);
    frame(0.05);
    ASSERT_NEAR(item->hoverFade, 0.4, 1e-9);
    item->bDisabled = true;
    frame(0.05);
    EXPECT_EQ(item->colourCurrent, item->colourDisabled);
    EXPECT_NEAR(item->hoverFade, 0.6, 1e-9); // still hovered in this tick: the fade goes on
    // A disabled item is not picked any more: the fade runs back, the colour stays.
    frame(0.05);
    EXPECT_EQ(item->colourCurrent, item->colourDisabled);
    EXPECT_NEAR(item->hoverFade, 0.4, 1e-9);
    item->bDisabled = false;
    frame(0.0);
    EXPECT_EQ(item->colourCurrent, lerpColor(item->colourNormal, item->colourHighlight, (float)item->hoverFade));
    frame(0.05);
    EXPECT_NEAR(item->hoverFade, 0.6, 1e-9);

    GUIitem* child = new GUIitem(themeStandard, 2);
    item->addChild(child);
    screen->bDisabled = true;
    frame(0.05);
    EXPECT_EQ(child->colourCurrent, child->colourDisabled);
    EXPECT_EQ(item->colourCurrent, item->colourDisabled);
    // And it draws its disabled frame.
    drawScreen();
    EXPECT_EQ(item->pSkin, item->skinDisabled);
}

TEST_F(GUIitems, FocusedItemDrawsItsFocusedFrame) {
    GUIitem* item = addItem(screen, themeStandard, 2, 0, 0);
    drawScreen();
    EXPECT_EQ(item->pSkin, item->skinNormal);
    qel->eventManager->setFocus(item);
    drawScreen();
    EXPECT_EQ(item->pSkin, item->skinFocused);
    std::string focused = drawScreen();
    // The middle of the item shows the focused frame's colour.
    const int w = 800;
    const char* p = &focused[(300 * w + 400) * 3];
    UColor expected = guitest::standInFrameColour(2);
    EXPECT_NEAR((unsigned char)p[0], expected.r, 2);
    EXPECT_NEAR((unsigned char)p[1], expected.g, 2);
    EXPECT_NEAR((unsigned char)p[2], expected.b, 2);
}

// Hidden: ticks (its own and its children's) but draws nothing at all.
TEST_F(GUIitems, HiddenItemTicksButDrawsNeitherItselfNorItsChildren) {
    GUIitem* item = addItem(screen, themeStandard, 2, 0, 0);
    item->caption = "Hidden";
    GUIitem* child = new GUIitem(themeStandard, 8);
    child->setSize(30, 10);
    child->caption = "Child";
    item->addChild(child);
    item->bHidden = true;
    frame(0.05);
    EXPECT_EQ(item->colourCurrent, item->colourNormal); // white until the first tick
    EXPECT_EQ(child->colourCurrent, child->colourNormal);
    EXPECT_TRUE(allBlack(drawScreen()));
    item->bHidden = false;
    EXPECT_FALSE(allBlack(drawScreen()));
}

// Every caption location against the same text drawn by the font at the anchor of the table:
// the item's own drawing (frame invisible) must give exactly the same picture.
TEST_F(GUIitems, CaptionPlacementsFollowTheTable) {
    const float s = 3.0f; // the standard theme's caption spacing
    const float w = 122.0f, h = 32.0f; // inner 120 x 30 plus a frame of 1 on each side
    struct Case {
        int location;
        float x, y;
        int flags;
    };
    const Case cases[] = {
        {5, 0, 0, 20},           {4, -w / 2 - s, 0, 24}, {6, w / 2 + s, 0, 18}, {8, 0, h / 2 + s, 36},
        {-4, -w / 2 + s, 0, 18}, {-6, w / 2 - s, 0, 24}, {-8, 0, h / 2 - s, 5},
    };
    const float px = 50.0f, py = 40.0f;
    GUIitem* item = addItem(screen, themeStandard, 1, px, py, 120, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        item->captionLocation = c.location;
        item->caption = "Abc";
        GUIitem::CaptionPlace place = item->captionPlace();
        EXPECT_EQ(place.flags, c.flags);
        std::string drawn = drawScreen();
        item->caption = "";
        TextProbe* probe = new TextProbe(themeStandard->font, px + c.x, py + c.y, item->colourCurrent, c.flags, "Abc");
        screen->add(probe);
        std::string reference = drawScreen();
        delete probe;
        EXPECT_TRUE(drawn == reference);
        EXPECT_FALSE(allBlack(drawn));
    }
}

// A caption inside the frame is cut to the inner width less twice the spacing, with "...";
// one outside is never cut.
TEST_F(GUIitems, InsideCaptionsAreCutOutsideOnesNever) {
    const std::string text = "A caption much wider than the room inside the frame";
    GUIitem* item = addItem(screen, themeStandard, 1, 0, 0, 120, 30);
    FontQuad* font = themeStandard->font;
    const int room = 120 - 2 * 3;
    ASSERT_GT(font->getTextSize(text).width, room);
    // The longest beginning that leaves room for the dots.
    std::string cut;
    for (size_t n = 0; n <= text.size(); ++n)
        if (font->getTextSize(text.substr(0, n)).width + font->getTextSize("...").width <= room)
            cut = text.substr(0, n) + "...";
    struct Case {
        int location;
        float x;
        int flags;
        std::string shown;
    };
    const Case cases[] = {
        {-4, -61 + 3, 18, cut},
        {-6, 61 - 3, 24, cut},
        {6, 61 + 3, 18, text},
        {4, -61 - 3, 24, text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        item->captionLocation = c.location;
        item->caption = text;
        std::string drawn = drawScreen();
        item->caption = "";
        TextProbe* probe = new TextProbe(font, c.x, 0.0f, item->colourCurrent, c.flags, c.shown);
        screen->add(probe);
        std::string reference = drawScreen();
        delete probe;
        EXPECT_TRUE(drawn == reference);
    }
}

// A child added to an item that has moved stands relative to the item's current place at once,
// and follows when the item moves again.
TEST_F(GUIitems, ChildrenRideOnTheirParentsTransform) {
    GUIitem* parent = addItem(screen, themeStandard, 2, 0, 0);
    V3 moved(120.0f, -45.0f, 0.0f);
    parent->set(nullptr, &moved, nullptr, nullptr);
    GUIitem* child = new GUIitem(themeStandard, 8);
    child->setSize(20, 10);
    V3 offset(10.0f, 5.0f, 0.0f);
    child->set(nullptr, &offset, nullptr, nullptr);
    parent->addChild(child);
    V3 at = child->local2world(V3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(at.x, 130.0f);
    EXPECT_FLOAT_EQ(at.y, -40.0f);
    V3 again(-100.0f, 100.0f, 0.0f);
    parent->set(nullptr, &again, nullptr, nullptr);
    at = child->local2world(V3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(at.x, -90.0f);
    EXPECT_FLOAT_EQ(at.y, 105.0f);
    // The event manager finds the child where it is drawn.
    drawScreen();
    moveMouseTo(-90.0f, 105.0f);
    frame(0.0);
    EXPECT_TRUE(child->isUnderMouse());
}

TEST_F(GUIitems, HoveredItemShowsItsTooltipAtTheBottom) {
    GUIitem* item = addItem(screen, themeStandard, 1, 0, 0);
    item->tooltip = "Tip";
    auto bottomLit = [this] {
        std::string rgb = drawScreen();
        for (size_t i = 0; i < (size_t)800 * 20 * 3; ++i)
            if (rgb[i])
                return true;
        return false;
    };
    drawScreen();
    EXPECT_FALSE(bottomLit());
    moveMouseTo(0, 0);
    frame(0.0);
    frame(0.05);
    drawScreen();
    EXPECT_TRUE(bottomLit());
}

// Restyling an item that is on screen: the current skin moves to the new skin of the same look
// before the old one goes (the sanitizer build would see a freed skin drawn), and a style
// without a texture leaves no frame.
TEST_F(GUIitems, RestyleOfADrawnItemDrawsOnlyLiveSkins) {
    GUIitem* item = addItem(screen, themeStandard, 2, 0, 0, 100, 20);
    qel->eventManager->setFocus(item);
    drawScreen();
    ASSERT_EQ(item->pSkin, item->skinFocused);
    item->restyle(10);
    EXPECT_EQ(item->pSkin, item->skinFocused);
    EXPECT_EQ(item->skinFocused->pSource, frameTextures[10]->skins[2]);
    EXPECT_EQ(item->skinFocused->width, 102.0f);
    // Bounds follow the restyled skin before the next draw.
    EXPECT_NEAR(item->boundsRadius, std::sqrt(51.0f * 51.0f + 11.0f * 11.0f), 1e-3);
    drawScreen();
    item->restyle(3); // thick frame: two units on every side
    EXPECT_EQ(item->frameWidth, 2);
    EXPECT_EQ(item->skinNormal->width, 104.0f);
    drawScreen();
    item->restyle(0);
    EXPECT_EQ(item->pSkin, nullptr);
    EXPECT_EQ(item->skinNormal, nullptr);
    EXPECT_TRUE(allBlack(drawScreen()));
}

// The theme calls setSkin; called directly on an item that shows a skin, the item keeps
// showing the new skin of the same look.
TEST_F(GUIitems, SetSkinReplacesTheCurrentSkin) {
    GUIitem* item = addItem(screen, themeMinimal, 8, 0, 0, 100, 20);
    struct Case {
        const char* name;
        bool focus;
        bool disabled;
        int frame;
    };
    const Case cases[] = {{"normal", false, false, 1}, {"focused", true, false, 2}, {"disabled", false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qel->eventManager->setFocus(c.focus ? item : nullptr);
        item->bDisabled = c.disabled;
        drawScreen();
        Texture* next = frameTextures[c.frame + 4];
        item->setSkin(next);
        ASSERT_NE(item->pSkin, nullptr);
        EXPECT_EQ(static_cast<StretchSkin*>(item->pSkin)->pSource, next->skins[c.frame]);
        item->setSize(100, 20);
        drawScreen();
    }
}

// A location outside the table is fatal when the caption is drawn; without a caption nothing
// asks for the location.
TEST_F(GUIitemDeath, InvalidCaptionLocationIsFatal) {
    for (int location : {0, 1, 2, 3, 7, 9, -1, -2, -5, -7, -9, 10}) {
        SCOPED_TRACE(location);
        EXPECT_FATAL(
            {
                GuiWorld world;
                GUIitem item(world.themeStandard, 2);
                item.captionLocation = location;
                item.render(); // empty caption: fine
                item.caption = "x";
                item.render();
            },
            "Error: Invalid caption location\\.\n Function: render\\(\\)");
    }
}
