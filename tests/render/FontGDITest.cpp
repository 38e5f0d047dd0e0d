#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Qel.h"
#include "engine/UColor.h"
#include "render/FontGDI.h"
#include "render/QelGraphics.h"

using FontGDITest = EngineTest;

TEST_F(FontGDITest, GlyphShapesOfTheBuiltInFont) {
    // Widths the overlay's layout relies on.
    EXPECT_EQ(FontGDI::glyphs[' '].width, 2);
    EXPECT_EQ(FontGDI::glyphs['A'].width, 3);
    EXPECT_EQ(FontGDI::glyphs['0'].width, 3);
    EXPECT_EQ(FontGDI::glyphs['!'].width, 1);
    for (int c = 0; c < 128; ++c) {
        const FontGDI::Glyph& g = FontGDI::glyphs[c];
        EXPECT_GE(g.width, 1) << c;
        EXPECT_LE(g.width, 5) << c;
        for (unsigned char row : g.rows)
            EXPECT_EQ(row & (0xFF >> g.width), 0) << "pixel beyond the width of " << c;
    }
    // 'A' and '0' stand seven rows high above the two descender rows.
    for (char c : {'A', '0'}) {
        EXPECT_EQ(FontGDI::glyphs[(int)c].rows[0] | FontGDI::glyphs[(int)c].rows[1], 0) << c;
        EXPECT_NE(FontGDI::glyphs[(int)c].rows[8], 0) << c;
    }
}

TEST_F(FontGDITest, PrintsAtWindowPixelsFromTheTopLeft) {
    FontGDI font;
    qel->graphics->clear(UColor(0, 0, 0, 255));
    font.print(10, 20, "A%s", "A");
    // 'A': a point on top, then two legs; the next glyph starts one pixel after the width.
    EXPECT_TRUE(pixelNear(readPixel(11, 20), {255, 255, 255}));
    EXPECT_TRUE(pixelNear(readPixel(10, 20), {0, 0, 0}));
    EXPECT_TRUE(pixelNear(readPixel(10, 21), {255, 255, 255}));
    EXPECT_TRUE(pixelNear(readPixel(12, 26), {255, 255, 255}));
    EXPECT_TRUE(pixelNear(readPixel(10, 27), {0, 0, 0}));
    EXPECT_TRUE(pixelNear(readPixel(15, 20), {255, 255, 255})); // the second 'A' at x = 14
    EXPECT_TRUE(pixelNear(readPixel(13, 20), {0, 0, 0}));

    // A byte above 127 shows the box of code 127.
    qel->graphics->clear(UColor(0, 0, 0, 255));
    font.print(100, 100, "%s", "\xe9");
    EXPECT_TRUE(pixelNear(readPixel(100, 100), {255, 255, 255}));
    EXPECT_TRUE(pixelNear(readPixel(102, 106), {255, 255, 255}));
    EXPECT_TRUE(pixelNear(readPixel(101, 102), {0, 0, 0}));
}
