#include <gtest/gtest.h>

#include <GL/gl.h>

#include <unistd.h>
#include <vector>

#include "FatalPath.h"
#include "EngineFixture.h"
#include "NeedsDisplay.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/UColor.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/QuadMosaic.h"
#include "render/Renderable.h"
#include "render/Texture.h"

// Textures from TGA files on disk, drawn 1:1 with nearest filtering, so that every window pixel
// shows exactly one texel.

namespace {

// Every column and row of a picture up to 1024 pixels has its own colour.
uint32_t coordinateColour(int x, int y) {
    uint32_t r = (uint32_t)x & 255, g = (uint32_t)y & 255, b = 64u * (uint32_t)(x >> 8) + 16u * (uint32_t)(y >> 8);
    return r | g << 8 | b << 16 | 0xFFu << 24;
}

Pixel expectedTexel(int x, int y) {
    uint32_t c = coordinateColour(x, y);
    return {(int)(c & 255), (int)((c >> 8) & 255), (int)((c >> 16) & 255)};
}

// Draws a skin with its centre at world (0, 0).
void drawAtCentre(Skin* skin) {
    Renderable r;
    V3 origin(0, 0, 0);
    r.set(skin, &origin, nullptr, nullptr);
    r.draw();
    r.pSkin = nullptr;
}

// The texels of the bound texture, row by row from the top of the image.
std::vector<uint32_t> textureTexels(Texture* texture) {
    std::vector<uint32_t> texels((size_t)texture->realWidth * (size_t)texture->realHeight);
    texture->bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

class TextureTest : public EngineTest {
protected:
    std::string image(const std::string& name) { return appData.workPath() + "/" + name; }
    // Every pixel of a window rectangle shows the texel of the image at the same offset.
    ::testing::AssertionResult showsImage(int windowLeft, int windowTop, int width, int height, int step = 7) {
        for (int y = 0; y < height; y += step)
            for (int x = 0; x < width; x += step) {
                Pixel p = readPixel(windowLeft + x, windowTop + y);
                Pixel e = expectedTexel(x, y);
                if (p.r != e.r || p.g != e.g || p.b != e.b)
                    return ::testing::AssertionFailure()
                           << "texel " << x << "," << y << " shows " << p.r << "," << p.g << "," << p.b
                           << " instead of " << e.r << "," << e.g << "," << e.b;
            }
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST_F(TextureTest, SmallImageWithoutTableIsOneSkin) {
    writeTga(image("small.tga"), 200, 100, coordinateColour);
    Texture texture(image("small.tga"), 0);
    EXPECT_EQ(texture.realWidth, 256);
    EXPECT_EQ(texture.realHeight, 256);
    EXPECT_EQ(texture.width, 256);
    ASSERT_EQ(texture.skins.size(), 1u);
    Quad* quad = static_cast<Quad*>(texture.skins[0]);
    EXPECT_FLOAT_EQ(quad->uvLeft, 0.0f);
    EXPECT_FLOAT_EQ(quad->uvTop, 0.0f);
    EXPECT_FLOAT_EQ(quad->uvRight, 0.78125f);
    EXPECT_FLOAT_EQ(quad->uvBottom, 0.390625f);
    EXPECT_FLOAT_EQ(quad->width, 200.0f);
    EXPECT_FLOAT_EQ(quad->height, 100.0f);

    qel->graphics->clear(UColor(0, 0, 0, 255));
    drawAtCentre(quad);
    EXPECT_TRUE(showsImage(300, 250, 200, 100, 3));
}

TEST_F(TextureTest, SkinTableGivesRectanglesAndOrigins) {
    writeTga(image("sheet.tga"), 64, 64, coordinateColour);
    u3test::writeFile(image("sheet.tga.ini"), "[Skin 0]\nleft=10\ntop=20\nwidth=31\nheight=8\n"
                                              "[Skin 1]\nleft=0\ntop=0\nwidth=16\nheight=16\n"
                                              "origin_adjust_x=4\norigin_adjust_y=2\n");
    Texture texture(image("sheet.tga"), 0);
    ASSERT_EQ(texture.skins.size(), 2u);
    Quad* a = static_cast<Quad*>(texture.skins[0]);
    EXPECT_EQ(a->pixelRect.left, 10);
    EXPECT_EQ(a->pixelRect.top, 20);
    EXPECT_EQ(a->pixelRect.bottom, 28);
    EXPECT_EQ(a->pixelRect.right, 41);
    EXPECT_FLOAT_EQ(a->origin.x, -0.5f);
    EXPECT_FLOAT_EQ(a->origin.y, 0.0f);
    EXPECT_FLOAT_EQ(a->width, 31.0f);
    Quad* b = static_cast<Quad*>(texture.skins[1]);
    EXPECT_FLOAT_EQ(b->origin.x, -4.0f);
    EXPECT_FLOAT_EQ(b->origin.y, 2.0f);

    // Skin 1 drawn with its centre at the origin shows image pixels 0..15 around it.
    qel->graphics->clear(UColor(0, 0, 0, 255));
    b->origin = V3(0, 0, 0);
    drawAtCentre(b);
    EXPECT_TRUE(showsImage(392, 292, 16, 16, 1));
}

TEST_F(TextureTest, WideImageIsCutIntoSeamlessMosaic) {
    writeTga(image("wide.tga"), 300, 100, coordinateColour);
    Texture texture(image("wide.tga"), 0);
    ASSERT_EQ(texture.subTextures->count(), 2);
    ASSERT_EQ(texture.skins.size(), 1u);
    QuadMosaic* mosaic = dynamic_cast<QuadMosaic*>(texture.skins[0]);
    ASSERT_NE(mosaic, nullptr);
    EXPECT_EQ(mosaic->cols, 2);
    EXPECT_EQ(mosaic->rows, 1);
    EXPECT_FLOAT_EQ(mosaic->width, 300.0f);
    EXPECT_FLOAT_EQ(mosaic->height, 100.0f);
    Quad* left = mosaic->grid[0];
    Quad* right = mosaic->grid[1];
    EXPECT_EQ(left->pixelRect.left, 1);
    EXPECT_EQ(left->pixelRect.right, 255);
    EXPECT_EQ(left->pixelRect.bottom, 100);
    EXPECT_EQ(right->pixelRect.left, 1);
    EXPECT_EQ(right->pixelRect.right, 47);
    EXPECT_FLOAT_EQ(left->width, 254.0f);
    EXPECT_FLOAT_EQ(right->width, 46.0f);
    EXPECT_FLOAT_EQ(mosaic->vertexBuffer.vertices[4].x, 104.0f); // the second piece starts at -150 + 254

    // The sub-textures hold the image with a repeated border column.
    Texture* sub0 = static_cast<Texture*>(texture.subTextures->firstChild);
    Texture* sub1 = static_cast<Texture*>(sub0->next);
    std::vector<uint32_t> t0 = textureTexels(sub0), t1 = textureTexels(sub1);
    for (int y : {0, 57, 99}) {
        EXPECT_EQ(t0[(size_t)y * 256 + 0], coordinateColour(0, y));
        EXPECT_EQ(t0[(size_t)y * 256 + 1], coordinateColour(0, y));
        EXPECT_EQ(t0[(size_t)y * 256 + 255], coordinateColour(254, y));
        EXPECT_EQ(t1[(size_t)y * 256 + 0], coordinateColour(253, y));
        EXPECT_EQ(t1[(size_t)y * 256 + 46], coordinateColour(299, y));
        EXPECT_EQ(t1[(size_t)y * 256 + 47], coordinateColour(299, y));
    }

    qel->graphics->clear(UColor(0, 0, 0, 255));
    drawAtCentre(mosaic);
    EXPECT_TRUE(showsImage(250, 250, 300, 100, 1));
}

TEST_F(TextureTest, LargeImageIsHalvedUntilItFits) {
    writeTga(image("large.tga"), 1024, 600, coordinateColour);
    Texture texture(image("large.tga"), TEXTURE_HALVE_TO_FIT);
    EXPECT_EQ(texture.scaleFactor, 4);
    EXPECT_EQ(texture.width, 1024);
    EXPECT_EQ(texture.height, 1024);
    EXPECT_EQ(texture.subTextures->count(), 0);
    ASSERT_EQ(texture.skins.size(), 1u);
    Quad* quad = static_cast<Quad*>(texture.skins[0]);
    EXPECT_FLOAT_EQ(quad->uvBottom, 600.0f / 1024.0f);
    EXPECT_FLOAT_EQ(quad->width, 1024.0f);
    EXPECT_FLOAT_EQ(quad->height, 600.0f);
}

TEST_F(TextureTest, TextureIsCountedOncePerFrame) {
    writeTga(image("small.tga"), 16, 16, coordinateColour);
    Texture texture(image("small.tga"), 0);
    qel->frameCounter = 5;
    qel->stats[STAT_TEXTURES_USED] = 0;
    qel->stats[STAT_TEXTURE_PIXELS] = 0;
    texture.bind();
    texture.bind();
    EXPECT_EQ(qel->stats[STAT_TEXTURES_USED], 1);
    EXPECT_EQ(qel->stats[STAT_TEXTURE_PIXELS], 256 * 256);
    qel->frameCounter = 6;
    texture.bind();
    EXPECT_EQ(qel->stats[STAT_TEXTURES_USED], 2);
}

TEST_F(TextureTest, LostTexturesAreRebuiltAtTheirNextUse) {
    writeTga(image("small.tga"), 200, 100, coordinateColour);
    writeTga(image("wide.tga"), 300, 100, coordinateColour);
    Texture small(image("small.tga"), 0);
    Texture wide(image("wide.tga"), 0);

    // The presentation goes: every texture, sub-textures included, drops its OpenGL object.
    std::vector<Texture*> all = {&small, &wide};
    for (BasicLink* c = wide.subTextures->firstChild; c; c = c->next)
        all.push_back(static_cast<Texture*>(c));
    for (Texture* t : all)
        t->onQELmodeChange(2, 1);
    for (Texture* t : all)
        EXPECT_EQ(t->glTexHandle, 0u);
    ASSERT_TRUE(qel->graphics->restorePresentation());

    qel->graphics->clear(UColor(0, 0, 0, 255));
    drawAtCentre(small.skins[0]);
    EXPECT_TRUE(showsImage(300, 250, 200, 100, 3));
    qel->graphics->clear(UColor(0, 0, 0, 255));
    drawAtCentre(wide.skins[0]);
    EXPECT_TRUE(showsImage(250, 250, 300, 100, 1));
    for (Texture* t : all)
        EXPECT_NE(t->glTexHandle, 0u);
}

TEST_F(TextureTest, TableRectanglesOutsideTheImageStayInside) {
    writeTga(image("wide.tga"), 300, 100, coordinateColour);
    // A rectangle partly outside, one wholly outside, and an empty table entry count; so does
    // one at the limits of a table's numbers.
    u3test::writeFile(image("wide.tga.ini"), "[Skin 0]\nleft=200\ntop=50\nwidth=400\nheight=400\n"
                                             "[Skin 1]\nleft=900\ntop=900\nwidth=10\nheight=10\n"
                                             "[Skin 2]\nleft=-65536\ntop=-65536\nwidth=65536\nheight=65536\n"
                                             "origin_adjust_x=65536\norigin_adjust_y=-65536\n");
    Texture texture(image("wide.tga"), 0);
    ASSERT_EQ(texture.skins.size(), 3u);
    EXPECT_EQ(static_cast<QuadMosaic*>(texture.skins[2])->count, 0);
    EXPECT_FLOAT_EQ(texture.skins[2]->origin.x, -65536.0f);
    EXPECT_FLOAT_EQ(texture.skins[2]->origin.y, -65536.0f);
    QuadMosaic* partly = static_cast<QuadMosaic*>(texture.skins[0]);
    EXPECT_EQ(partly->cols, 2);
    EXPECT_EQ(partly->rows, 1);
    EXPECT_FLOAT_EQ(partly->width, 100.0f);
    EXPECT_FLOAT_EQ(partly->height, 50.0f);
    QuadMosaic* outside = static_cast<QuadMosaic*>(texture.skins[1]);
    EXPECT_EQ(outside->count, 0);
    drawAtCentre(outside); // draws nothing
}

TEST_F(TextureTest, TableWithoutSectionsGivesNoSkins) {
    writeTga(image("none.tga"), 16, 16, coordinateColour);
    u3test::writeFile(image("none.tga.ini"), "\n");
    Texture texture(image("none.tga"), 0);
    EXPECT_TRUE(texture.skins.empty());
}

// The engine in a death test's child opens its window.
namespace {
class TextureDeath : public ::testing::Test, u3test::NeedsDisplay {};
} // namespace

// A table must number its sections from 0 without gaps: the missing number is looked up.
TEST_F(TextureDeath, GapInSkinTableIsFatal) {
    u3test::ScopedAppData appData;
    writeEngineFiles(appData.workPath(), appData.dataPath(), "bFullScreen=No\nbBilinearFilter=No\n");
    writeTga(appData.workPath() + "/gap.tga", 16, 16, coordinateColour);
    u3test::writeFile(appData.workPath() + "/gap.tga.ini", "[Skin 0]\nleft=0\ntop=0\nwidth=4\nheight=4\n"
                                                           "[Skin 2]\nleft=0\ntop=0\nwidth=4\nheight=4\n");
    EXPECT_FATAL(
        {
            TestEngine engine; // on the stack, so the leak check at the child's exit sees it
            new Texture(appData.workPath() + "/gap.tga", 0);
        },
        "Key 'left' could not be found in section 'Skin 1'.");
}

// Numbers whose edges or sizes would overflow an int are refused, naming the table.
TEST_F(TextureDeath, HugeNumbersInSkinTableAreFatal) {
    u3test::ScopedAppData appData;
    writeEngineFiles(appData.workPath(), appData.dataPath(), "bFullScreen=No\nbBilinearFilter=No\n");
    std::string picture = appData.workPath() + "/huge.tga";
    writeTga(picture, 16, 16, coordinateColour);
    struct Case {
        const char* table;
        const char* message;
    } cases[] = {
        {"left=2147483647\ntop=0\nwidth=10\nheight=4\n", "key 'left' of section 'Skin 0' is '2147483647'"},
        {"left=0\ntop=-2147483648\nwidth=4\nheight=-10\n", "key 'top' of section 'Skin 0' is '-2147483648'"},
        {"left=0\ntop=0\nwidth=99999999999\nheight=4\n", "key 'width' of section 'Skin 0' is '99999999999'"},
        {"left=0\ntop=0\nwidth=4\nheight=4\norigin_adjust_y=70000\n",
         "key 'origin_adjust_y' of section 'Skin 0' is '70000'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        u3test::writeFile(picture + ".ini", std::string("[Skin 0]\n") + c.table);
        EXPECT_FATAL(
            {
                TestEngine engine; // on the stack, so the leak check at the child's exit sees it
                new Texture(picture, 0);
            },
            "Skin table '" + picture + ".ini' is damaged: " + c.message);
    }
}

using ArchiveTextureTest = ArchiveEngineTest;

TEST_F(ArchiveTextureTest, PointerFramesComeWithTheirTable) {
    Texture texture("./gfx/gui/game/mousepointer.tga", 0);
    ASSERT_EQ(texture.skins.size(), 2u);
    for (Skin* skin : texture.skins) {
        Quad* quad = static_cast<Quad*>(skin);
        EXPECT_FLOAT_EQ(quad->width, 32.0f);
        EXPECT_FLOAT_EQ(quad->height, 32.0f);
        EXPECT_FLOAT_EQ(quad->origin.x, -14.0f); // the tip of the arrow
        EXPECT_FLOAT_EQ(quad->origin.y, 14.0f);
    }
    EXPECT_EQ(static_cast<Quad*>(texture.skins[1])->pixelRect.left, 34);

    // Drawn at the origin, the arrow's tip is there and its body runs down and to the right.
    qel->graphics->clear(UColor(0, 0, 255, 255));
    drawAtCentre(texture.skins[0]);
    EXPECT_TRUE(pixelNear(worldPixel(3.5f, -10.5f), {255, 255, 255}, 8)); // white inside
    EXPECT_TRUE(pixelNear(worldPixel(24.5f, -2.5f), {0, 0, 255}, 8)); // transparent beside
    EXPECT_TRUE(pixelNear(worldPixel(-3.5f, 3.5f), {0, 0, 255}, 8)); // nothing above the tip
    // The second frame is the pressed arrow, filled yellow.
    qel->graphics->clear(UColor(0, 0, 255, 255));
    drawAtCentre(texture.skins[1]);
    Pixel pressed = worldPixel(3.5f, -10.5f);
    EXPECT_GT(pressed.r, 230);
    EXPECT_GT(pressed.g, 180);
    EXPECT_LT(pressed.b, 100);
}

TEST_F(ArchiveTextureTest, LargePictureIsCutAndDrawsWhole) {
    Texture texture("./gfx/valley.jpg", 0);
    EXPECT_FALSE(texture.bHasAlpha);
    EXPECT_EQ(texture.subTextures->count(), 21); // 7 × 3 tiles of 254 pixels
    ASSERT_EQ(texture.skins.size(), 1u);
    Skin* valley = texture.skins[0];
    EXPECT_FLOAT_EQ(valley->width, 1600.0f);
    EXPECT_FLOAT_EQ(valley->height, 600.0f);

    // Centred in the 800 × 600 window, every pixel is the picture's own: its middle 800 columns
    // across tile edges.
    qel->graphics->clear(UColor(0, 0, 0, 255));
    drawAtCentre(valley);
    MemoryImageFile picture("./gfx/valley.jpg", false);
    ASSERT_EQ(picture.width, 1600);
    std::vector<unsigned char> frame(800 * 600 * 4);
    glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    int wrong = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const unsigned char* p = &frame[((size_t)(599 - y) * 800 + (size_t)x) * 4];
            uint32_t e = picture.pixels[(size_t)y * 1600 + (size_t)(x + 400)];
            if (p[0] != (e & 255) || p[1] != ((e >> 8) & 255) || p[2] != ((e >> 16) & 255))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}
