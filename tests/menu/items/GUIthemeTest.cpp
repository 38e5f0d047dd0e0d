// The two themes: their sizes and fonts, the texture and borders of every style, and the
// styles outside their tables.
#include <gtest/gtest.h>

#include <string>

#include "FatalPath.h"
#include "GuiFixture.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/StretchSkin.h"
#include "menu/items/GUIitem.h"
#include "menu/items/GUIthemeMinimal.h"
#include "menu/items/GUIthemeStandard.h"
#include "render/Quad.h"
#include "render/Texture.h"

using guitest::GuiWorld;
using Themes = guitest::GuiWorldTest;
using ThemesDeath = guitest::GuiWorldTest;

namespace {

// The name under which the texture of the item's skins is registered; empty without skins.
std::string textureOf(const GUIitem& item) {
    // A null normal skin stands for an item without skins; otherwise all three looks must come
    // from one texture. The checks are EXPECT because gtest's ASSERT macros only work in functions
    // returning void.
    if (!item.skinNormal)
        return "";
    Texture* texture = item.skinNormal->pSource->pTexture;
    EXPECT_EQ(item.skinFocused->pSource->pTexture, texture);
    EXPECT_EQ(item.skinDisabled->pSource->pTexture, texture);
    return qel->resourceManager->getName(texture);
}

// Listed in the order left, top, right, bottom, so {10, 5, 5, 10} means 10 at the left and bottom,
// 5 at the top and right.
struct Borders {
    int left, top, right, bottom;
};

// Compares the item's own border fields, which exist even for a style without skins; the borders
// of the skins are checked separately by the callers.
void expectBorders(const GUIitem& item, Borders b) {
    EXPECT_EQ(item.borderLeft, b.left);
    EXPECT_EQ(item.borderTop, b.top);
    EXPECT_EQ(item.borderRight, b.right);
    EXPECT_EQ(item.borderBottom, b.bottom);
}

} // namespace

TEST_F(Themes, SizesAndFonts) {
    // The world comes first because the table takes its theme pointers from it, and being declared
    // before the items it also outlives them.
    GuiWorld world;
    struct Row {
        GUItheme* theme;
        int itemHeight, captionSpacing, frameWidth, border;
        FontQuad* font;
    };
    const Row rows[] = {
        {world.themeMinimal, 10, 1, 0, 3, global->fontTiny},
        {world.themeStandard, 20, 3, 1, 5, global->fontSmall},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.theme->itemHeight, r.itemHeight);
        EXPECT_EQ(r.theme->captionSpacing, r.captionSpacing);
        EXPECT_EQ(r.theme->frameWidth, r.frameWidth);
        EXPECT_EQ(r.theme->borderLeft, r.border);
        EXPECT_EQ(r.theme->borderTop, r.border);
        EXPECT_EQ(r.theme->borderRight, r.border);
        EXPECT_EQ(r.theme->borderBottom, r.border);
        // Without this check, a font missing on both sides would compare equal as two null
        // pointers and pass.
        ASSERT_NE(r.font, nullptr);
        EXPECT_EQ(r.theme->font, r.font);
        // An item takes its font from the theme it is built with.
        GUIitem item(r.theme, 2);
        EXPECT_EQ(item.font, r.font);
    }
}

TEST_F(Themes, MinimalStyles) {
    GuiWorld world;
    for (int style = 0; style <= 11; ++style) {
        SCOPED_TRACE(style);
        GUIitem item(world.themeMinimal, style);
        // Only styles 0 and 1 stand apart here; styles 2 to 11 share one generic texture, and the
        // sizes are the same for all twelve.
        const char* expected = style == 0 ? "" : style == 1 ? "gui-invisible" : "gui-minimal-generic";
        EXPECT_EQ(textureOf(item), expected);
        EXPECT_EQ(item.frameWidth, 0);
        expectBorders(item, {3, 3, 3, 3});
        // Style 0 has no skins to look at, though its item still carries the theme's borders.
        if (item.skinNormal) {
            EXPECT_EQ(item.skinNormal->borderLeft, 3);
            EXPECT_EQ(item.skinNormal->borderBottom, 3);
        }
    }
}

TEST_F(Themes, StandardStyles) {
    GuiWorld world;
    struct Row {
        const char* texture;
        int frameWidth;
        Borders borders;
    };
    const Borders square{5, 5, 5, 5}, tab{10, 5, 5, 10};
    // The position in this table is the style number, so the order of the rows matters. Style 3
    // alone has a frame of 2, and only the tab styles 10 and 11 have uneven borders.
    const Row rows[] = {
        {"", 1, square},
        {"gui-invisible", 1, square},
        {"gui-standard-generic", 1, square},
        {"gui-standard-thickframe", 2, square},
        {"gui-standard-thinframe", 1, square},
        {"gui-standard-groove", 1, square},
        {"gui-standard-panel-bevelinner", 1, square},
        {"gui-standard-editbox", 1, square},
        {"gui-standard-button", 1, square},
        {"gui-standard-button-nogroove", 1, square},
        {"gui-standard-tab", 1, tab},
        {"gui-standard-tab-selected", 1, tab},
    };
    for (int style = 0; style <= 11; ++style) {
        SCOPED_TRACE(style);
        const Row& r = rows[style];
        GUIitem item(world.themeStandard, style);
        EXPECT_EQ(textureOf(item), r.texture);
        EXPECT_EQ(item.frameWidth, r.frameWidth);
        expectBorders(item, r.borders);
        if (item.skinNormal) {
            // Built without a size: the frame alone.
            EXPECT_EQ(item.skinNormal->width, 2.0f * r.frameWidth);
            EXPECT_EQ(item.skinNormal->borderLeft, r.borders.left);
            EXPECT_EQ(item.skinNormal->borderTop, r.borders.top);
            EXPECT_EQ(item.skinNormal->borderRight, r.borders.right);
            EXPECT_EQ(item.skinNormal->borderBottom, r.borders.bottom);
        }
    }
    // The thick frame is the item's own: the theme and the items after it keep a frame of 1.
    EXPECT_EQ(world.themeStandard->frameWidth, 1);
    // Built after the loop has already made a style 3 item from the same theme, so a frame width
    // leaking into the theme would show up here.
    GUIitem after(world.themeStandard, 2);
    EXPECT_EQ(after.frameWidth, 1);
}

// Restyling takes the theme's borders again: a tab restyled as a button has square borders.
TEST_F(Themes, RestyleStartsFromTheThemesSizes) {
    GuiWorld world;
    GUIitem item(world.themeStandard, 10);
    // The inner size set here must survive each restyle below, as the new skins are sized from it.
    item.setSize(50, 20);
    item.restyle(8);
    EXPECT_EQ(textureOf(item), "gui-standard-button");
    expectBorders(item, {5, 5, 5, 5});
    EXPECT_EQ(item.skinNormal->borderLeft, 5);
    // Inner width 50 plus a frame of 1 on each side.
    EXPECT_EQ(item.skinNormal->width, 52.0f);
    item.restyle(3);
    // The thick frame adds 2 above and 2 below the inner height of 20.
    EXPECT_EQ(item.skinDisabled->height, 24.0f);
    item.restyle(11);
    // Coming from the thick frame, the width must drop from 2 back to the theme's 1 instead of
    // carrying over.
    EXPECT_EQ(item.frameWidth, 1);
    expectBorders(item, {10, 5, 5, 10});
}

TEST_F(ThemesDeath, StylesOutsideTheTableAreFatal) {
    // Valid styles run from 0 to 11, so -1 and 12 are the nearest values outside on either side.
    for (int style : {-1, -12, 12, 13, 100}) {
        for (int minimal = 0; minimal < 2; ++minimal) {
            SCOPED_TRACE(style);
            // The world is built inside the checked statement together with the item. The cast
            // gives both arms of the conditional a common pointer type, and the brackets of the
            // function name are escaped because the expected message is a regular expression.
            EXPECT_FATAL(
                {
                    GuiWorld world;
                    GUIitem item(minimal ? (GUItheme*)world.themeMinimal : world.themeStandard, style);
                },
                "Error: Unhandled style\n Function: setStyle\\(\\)");
        }
    }
}
