// A test screen with one item of every style of both themes, saved as a screenshot to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GuiFixture.h"
#include "engine/Qel.h"
#include "menu/items/GUIitem.h"
#include "menu/items/GUIthemeMinimal.h"
#include "menu/items/GUIthemeStandard.h"
#include "scene/Context.h"
#include "scene/EventManager.h"

// Both themes are laid out as columns of twelve items, drawn once with one item focused and one
// disabled, and the saved picture is decoded again so that a sampled pixel of each item can be
// compared with the frame colour its state calls for.
TEST_F(GUIitems, ScreenshotOfEveryStyleInBothThemes) {
    struct Column {
        GUItheme* theme;
        const char* name;
        float x;
    };
    const Column columns[] = {{themeStandard, "standard", -200.0f}, {themeMinimal, "minimal", 200.0f}};
    GUIitem* focused = nullptr;
    GUIitem* disabled = nullptr;
    for (const Column& c : columns) {
        for (int style = 0; style <= 11; ++style) {
            GUIitem* item = new GUIitem(c.theme, style);
            item->setSize(160, 24);
            // Rows are 46 units apart, going down from 264 for style 0 to 264 - 46 * 11 = -242 for
            // style 11. That keeps them inside the 600-high screen, and items of height 24 never
            // touch.
            V3 at(c.x, 264.0f - 46.0f * style, 0.0f);
            item->set(nullptr, &at, nullptr, nullptr);
            char caption[64];
            snprintf(caption, sizeof caption, "%s style %d", c.name, style);
            item->caption = caption;
            item->captionLocation = -4;
            screen->add(item);
            if (style == 8 && c.theme == themeStandard)
                focused = item;
            if (style == 9 && c.theme == themeStandard)
                disabled = item;
        }
    }
    qel->eventManager->setFocus(focused);
    disabled->bDisabled = true;
    frame(0.05);
    drawScreen();
    std::string path = saveScreenshot("gui-items-every-style");
    int w = 0, h = 0;
    std::string rgb;
    // The pixel reads below index this buffer with fixed offsets for an 800 x 600 picture, so a
    // failed decode or another size has to end the test here.
    ASSERT_TRUE(u3test::decodeJpeg(path, &w, &h, &rgb));
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
    // Beside the caption inside each item: the frame's colour for framed visible styles, the
    // background for styles 0 and 1 (without a skin the caption starts at the item's centre).
    auto pixel = [&](float x, float y) {
        // Screen units have their origin in the centre with y upwards, while picture rows count
        // down from the top: standard style 8 at y = -104 is sampled at px 274, py 404.
        int px = (int)(400 + x), py = (int)(300 - y);
        const char* p = &rgb[((size_t)py * w + px) * 3];
        return UColor((unsigned char)p[0], (unsigned char)p[1], (unsigned char)p[2]);
    };
    for (const Column& c : columns) {
        for (int style = 0; style <= 11; ++style) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(style));
            UColor seen = pixel(c.x + (style == 0 ? -40.0f : 74.0f), 264.0f - 46.0f * style);
            // Frame 2 is the focused look, 0 the disabled one and 1 the normal one.
            int frame = style == 8 && c.theme == themeStandard ? 2 : style == 9 && c.theme == themeStandard ? 0 : 1;
            UColor expected = style <= 1 ? UColor(0, 0, 0) : guitest::standInFrameColour(frame);
            // JPEG is lossy, so the colours only have to be close.
            EXPECT_NEAR(seen.r, expected.r, 12);
            EXPECT_NEAR(seen.g, expected.g, 12);
            EXPECT_NEAR(seen.b, expected.b, 12);
        }
    }
}
