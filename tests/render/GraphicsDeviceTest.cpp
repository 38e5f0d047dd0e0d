/*
 * Checks the graphics device by drawing into a real window and reading the result back. Tests on
 * the EngineTest fixture reach the device through qel->graphics, clear the frame, draw, and then
 * compare single pixels. readPixel takes window pixels counted from the top left, while worldPixel
 * takes world coordinates with the origin at the window's centre and y upwards. Other tests
 * compare the software matrix with OpenGL's, decode saved screenshots, or change the video mode.
 * The crash test builds its own engine instead, inside a process that is meant to die.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cmath>
#include <filesystem>
#include <regex>

#include "FatalPath.h"
#include "EngineFixture.h"
#include "NeedsDisplay.h"
#include "engine/Angles.h"
#include "engine/Log.h"
#include "engine/MemoryImageFile.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/UColor.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/VertexBuffer.h"

namespace {

const UColor BLACK(0, 0, 0, 255);
const UColor BLUE(0, 0, 255, 255);

} // namespace

using GraphicsDevice = EngineTest;

TEST_F(GraphicsDevice, OpensTheWindowFromTheConfiguration) {
    QelGraphics* g = qel->graphics;
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->bFullScreen);
    EXPECT_FALSE(g->bBilinearFilter);
    EXPECT_EQ(g->screenWidth, 800);
    EXPECT_EQ(g->screenHeight, 600);
    ASSERT_NE(g->surfaceHandle, nullptr);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
    EXPECT_EQ(SDL_GetVideoSurface()->h, 600);
    // Height over width: 600 / 800 = 0.75.
    EXPECT_FLOAT_EQ(g->aspect, 0.75f);
    EXPECT_GT(g->bitsPerPixel, 0);

    // Missing keys are written with their defaults; the given ones keep their values.
    MemoryIniFile* ini = qel->config;
    // Values are compared as the text stored in the ini, so switches appear as Yes or No and not
    // as 1 or 0.
    const std::pair<const char*, const char*> keys[] = {
        {"fovWidth", "800"},
        {"fovHeight", "600"},
        {"screenWidth", "800"},
        {"screenHeight", "600"},
        {"bFullScreen", "No"},
        {"bBilinearFilter", "No"},
        {"bUseReferenceDevice", "No"},
        {"bUseHardwareTL", "Yes"},
        {"bUseVSync", "No"},
        {"bEnableFontCache", "Yes"},
        {"bBrokenAlphaOp", "No"},
        {"bTFACTORSupport", "No"},
        {"bSimulate256x256TextureHW", "Yes"},
    };
    for (const auto& [key, value] : keys)
        EXPECT_EQ(ini->getString("QelGraphics", key), value) << key;

    // The video keys are written back at shutdown (the engine saves the file afterwards).
    g->bUseVSync = true;
    // The fields are set directly, without a mode change, so the new values can reach the ini only
    // when the device is destroyed.
    g->bBilinearFilter = true;
    g->screenWidth = 640;
    // This key goes the other way: the ini is changed behind the device's back. If the destructor
    // wrote fovWidth too, 1024 would be replaced.
    ini->setString("QelGraphics", "fovWidth", "1024");
    delete g;
    // Cleared at once, so nothing that runs later, such as the fixture's teardown, finds the
    // deleted device through the global.
    qel->graphics = nullptr;
    EXPECT_EQ(ini->getString("QelGraphics", "bUseVSync"), "Yes");
    EXPECT_EQ(ini->getString("QelGraphics", "bBilinearFilter"), "Yes");
    EXPECT_EQ(ini->getString("QelGraphics", "screenWidth"), "640");
    EXPECT_EQ(ini->getString("QelGraphics", "bFullScreen"), "No");
    EXPECT_EQ(ini->getString("QelGraphics", "fovWidth"), "1024"); // not a video key
}

TEST_F(GraphicsDevice, ClearAndFlatShapes) {
    QelGraphics* g = qel->graphics;
    g->clear(UColor(10, 20, 30, 255));
    EXPECT_TRUE(pixelNear(readPixel(0, 0), {10, 20, 30}));

    g->clear(BLACK);
    // In the 800 × 600 window one world unit is one pixel, and world (x, y) falls on window (400 +
    // x, 300 - y). Pixel centres therefore lie at halves: the samples at 99.5 are the last pixels
    // inside an edge at 100, those at 100.5 the first ones outside.
    drawFilledRect(-100, -50, 100, 50, RED);
    EXPECT_TRUE(pixelNear(worldPixel(0, 0), {255, 0, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(-99.5f, 49.5f), {255, 0, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(99.5f, -49.5f), {255, 0, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(100.5f, 0), {0, 0, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(0, 50.5f), {0, 0, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(-100.5f, 0), {0, 0, 0}));

    // y grows upwards: a rectangle above the origin shows in the upper half of the window.
    g->clear(BLACK);
    drawFilledRect(-10, 100, 10, 120, GREEN);
    // World y 100 to 120 covers window rows 180 to 199. Row 190 must be green, and its mirror
    // image, row 410, must stay black; a flipped y axis would swap them.
    EXPECT_TRUE(pixelNear(readPixel(400, 300 - 110), {0, 255, 0}));
    EXPECT_TRUE(pixelNear(readPixel(400, 300 + 110), {0, 0, 0}));

    // Half-transparent white over black blends to grey.
    g->clear(BLACK);
    drawFilledRect(-10, -10, 10, 10, UColor(255, 255, 255, 128));
    EXPECT_TRUE(pixelNear(worldPixel(0, 0), {128, 128, 128}, 3));

    // The outline draws the border and leaves the inside alone.
    g->clear(BLACK);
    // The corners lie on halves so that each one-pixel line runs through pixel centres. On whole
    // numbers the line would fall between two pixels, and which one lights up would depend on
    // rounding.
    drawRectOutline(-100.5f, -50.5f, 100.5f, 50.5f, BLUE);
    EXPECT_TRUE(pixelNear(worldPixel(0, 0), {0, 0, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(0, 50.5f), {0, 0, 255}));
    EXPECT_TRUE(pixelNear(worldPixel(-100.5f, 0), {0, 0, 255}));
    EXPECT_TRUE(pixelNear(worldPixel(100.5f, 0), {0, 0, 255}));
}

TEST_F(GraphicsDevice, LinesAndGradients) {
    QelGraphics* g = qel->graphics;
    g->clear(BLACK);
    drawLine(-200, 0.5f, 200, 0.5f, RED, BLUE);
    Pixel left = worldPixel(-190, 0.5f), middle = worldPixel(0, 0.5f), right = worldPixel(190, 0.5f);
    // x = -190 is 10 units into a line of 400, about 2.5 % of the way to blue, so red is still
    // near 248 and blue near 6.
    EXPECT_GT(left.r, 230);
    EXPECT_LT(left.b, 25);
    EXPECT_TRUE(pixelNear(middle, {127, 0, 127}, 4));
    EXPECT_GT(right.b, 230);

    // Without an end colour the whole line has the start colour.
    g->clear(BLACK);
    drawLine(-200, 10.5f, 200, 10.5f, GREEN);
    EXPECT_TRUE(pixelNear(worldPixel(-190, 10.5f), {0, 255, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(190, 10.5f), {0, 255, 0}));

    // A vertex buffer with per-vertex colours fills with a gradient.
    g->clear(BLACK);
    VertexBuffer buffer(4);
    // Strip order: bottom left, bottom right, top left, top right, which gives two triangles
    // sharing a diagonal. Both bottom corners are red and both top ones blue, so the colour
    // changes with y only and is half and half at y = 0.
    const float xy[4][2] = {{-100, -100}, {100, -100}, {-100, 100}, {100, 100}};
    const UColor colours[4] = {RED, RED, BLUE, BLUE};
    for (int i = 0; i < 4; ++i)
        buffer.vertices[i] = Vertex{0, 0, colours[i], xy[i][0], xy[i][1], 0};
    // With the identity loaded, the vertex positions count as world coordinates; a matrix left
    // over from an earlier draw would move them.
    g->loadIdentity();
    buffer.draw(nullptr, PRIM_TRIANGLE_STRIP, 0, -1);
    EXPECT_TRUE(pixelNear(worldPixel(0, 0), {127, 0, 127}, 4));
    EXPECT_GT(worldPixel(0, -95).r, 230);
    EXPECT_GT(worldPixel(0, 95).b, 230);
}

TEST_F(GraphicsDevice, RenderableDrawsAtItsTransform) {
    QelGraphics* g = qel->graphics;
    g->clear(BLACK);
    Quad quad; // untextured: a flat rectangle in the renderable's colour
    quad.setSize(40, 20);
    Renderable r;
    r.color = GREEN;
    r.pSkin = &quad;
    Matrix parent;
    parent.m[12] = -50; // the parent stands at x = -50
    r.postXform = parent;
    r.position = V3(100, 50, 0);
    r.rotation = V3(0, 0, (float)(PI_D / 2));
    r.setScaleXY(2); // 80 × 40, turned upright: 40 wide and 80 high around (50, 50)
    r.draw();
    // The centre is the parent's -50 plus 100, so x = 50. After the turn the edges are at x = 30
    // and 70 and y = 10 and 90; the samples sit two units to either side of them.
    EXPECT_TRUE(pixelNear(worldPixel(50, 50), {0, 255, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(50, 88), {0, 255, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(50, 12), {0, 255, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(68, 50), {0, 255, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(72, 50), {0, 0, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(50, 92), {0, 0, 0}));
    EXPECT_EQ(qel->stats[STAT_RENDERABLES_DRAWN], 1);

    // A hidden object is not even considered.
    int considered = qel->stats[STAT_RENDERABLES_CONSIDERED];
    r.bHidden = true;
    g->clear(BLACK);
    r.draw();
    EXPECT_EQ(qel->stats[STAT_RENDERABLES_CONSIDERED], considered);
    EXPECT_TRUE(pixelNear(worldPixel(50, 50), {0, 0, 0}));
    r.pSkin = nullptr;
}

// The world matrix is computed in software; it must equal what OpenGL's own calls make.
TEST_F(GraphicsDevice, SoftwareWorldMatrixMatchesOpenGL) {
    struct Case {
        V3 position, rotation, scale, postScale, origin;
        float postX;
    };
    // The third case turns about all three axes with unequal scales, so a wrong order of the steps
    // changes the result. Its z scale of 9 differs from its x scale of 1.5, which shows which of
    // the two is used for depth.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, 0},
        {{10, -20, 30}, {0, 0, 1.2f}, {2, 3, 1}, {1, 1, 1}, {5, 6, 0}, 0},
        {{1, 2, 3}, {0.3f, -0.7f, 2.5f}, {1.5f, 0.5f, 9}, {0.25f, 4, 1}, {-3, 2, 1}, 40},
        {{0, 0, 0}, {(float)PI_D, 0, 0}, {1, 1, 1}, {1, 1, 2}, {0, 0, 0}, -7},
    };
    for (const Case& c : cases) {
        Quad skin;
        skin.setSize(10, 10);
        skin.origin = c.origin;
        Renderable r;
        r.pSkin = &skin;
        r.position = c.position;
        r.rotation = c.rotation;
        r.scale = c.scale;
        r.postScale = c.postScale;
        Matrix post;
        post.m[12] = c.postX;
        post.m[0] = 0.5f;
        // Called after the other fields are set: xform is compared below without a draw in
        // between, so this call has to leave it up to date.
        r.setPostXform(post);

        // OpenGL multiplies each new matrix on the right, so a vertex meets these calls in
        // reverse: origin shift, scale, turns about z, y and x, post scale, position, and the
        // parent last. Angles are in radians here, but glRotatef wants degrees.
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(post.m);
        glTranslatef(c.position.x, c.position.y, c.position.z);
        // Depth takes the x factor. In the last case only z differs from 1, so the branch is
        // entered but scales by (1, 1, 1).
        if (c.postScale.x != 1 || c.postScale.y != 1 || c.postScale.z != 1)
            glScalef(c.postScale.x, c.postScale.y, c.postScale.x);
        const float toDegrees = 57.29577951308232f;
        if (c.rotation.x != 0)
            glRotatef((float)(c.rotation.x * 57.29577951308232), 1, 0, 0);
        if (c.rotation.y != 0)
            glRotatef((float)(c.rotation.y * 57.29577951308232), 0, 1, 0);
        if (c.rotation.z != 0)
            glRotatef((float)(c.rotation.z * 57.29577951308232), 0, 0, 1);
        (void)toDegrees;
        if (c.scale.x != 1 || c.scale.y != 1 || c.scale.z != 1)
            glScalef(c.scale.x, c.scale.y, c.scale.x);
        glTranslatef(-c.origin.x, -c.origin.y, -c.origin.z);
        float gl[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, gl);
        // The tolerance grows with the element: 0.0001 up to a size of 1, but 0.004 for a value of
        // 40, where float rounding is coarser.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(r.xform.m[i], gl[i], 1e-4f * std::max(1.0f, fabsf(gl[i]))) << "element " << i;
        r.pSkin = nullptr;
    }
}

TEST_F(GraphicsDevice, ScreenshotIsTheFrameTopRowFirst) {
    QelGraphics* g = qel->graphics;
    g->clear(BLUE);
    drawFilledRect(-400, 0, 400, 300, RED); // the upper half
    std::string path = dataFile("shot.jpg");
    g->saveScreenshot(path);
    int w = 0, h = 0;
    std::string rgb;
    ASSERT_TRUE(decodeJpeg(path, &w, &h, &rgb));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    auto at = [&](int x, int y) {
        // Three bytes per pixel, rows from the top: pixel (790, 320) starts at (320 * 800 + 790) *
        // 3 = 770370.
        size_t i = ((size_t)y * (size_t)w + (size_t)x) * 3;
        return Pixel{(unsigned char)rgb[i], (unsigned char)rgb[i + 1], (unsigned char)rgb[i + 2]};
    };
    // JPEG is lossy, hence the wide tolerance and samples 20 rows away from the colour border at
    // row 300.
    EXPECT_TRUE(pixelNear(at(10, 10), {255, 0, 0}, 16));
    EXPECT_TRUE(pixelNear(at(790, 280), {255, 0, 0}, 16));
    EXPECT_TRUE(pixelNear(at(10, 590), {0, 0, 255}, 16));
    EXPECT_TRUE(pixelNear(at(790, 320), {0, 0, 255}, 16));

    bool ok = false;
    MemoryImageFile* image = g->grabFrame(&ok);
    EXPECT_TRUE(ok);
    // The grabbed image belongs to the caller.
    delete image;
}

TEST_F(GraphicsDevice, ScreenshotWriterFollowsTheFileExtension) {
    QelGraphics* g = qel->graphics;
    g->clear(BLUE);
    // A folder whose name carries another extension does not choose the writer.
    std::filesystem::create_directories(dataFile("snaps.tga.bmp"));
    std::string jpg = dataFile("snaps.tga.bmp/frame.jpg");
    g->saveScreenshot(jpg);
    std::string bytes = u3test::readFile(jpg);
    ASSERT_GE(bytes.size(), 2u);
    // A JPEG file starts with the bytes FF D8. The cast matters where char is signed, since 0xFF
    // would otherwise compare as -1.
    EXPECT_EQ((unsigned char)bytes[0], 0xFF);
    EXPECT_EQ((unsigned char)bytes[1], 0xD8);
    // An unknown extension writes nothing; a ".jpg" inside the name is not the extension.
    g->saveScreenshot(dataFile("frame.png"));
    g->saveScreenshot(dataFile("frame.jpg.txt"));
    EXPECT_FALSE(u3test::fileExists(dataFile("frame.png")));
    EXPECT_FALSE(u3test::fileExists(dataFile("frame.jpg.txt")));
}

TEST_F(GraphicsDevice, SameModeAppliesAtOnceOtherModesRestartThePresentation) {
    QelGraphics* g = qel->graphics;
    // The size is the current one, so the filter and vsync change on the spot and no restart is
    // requested.
    g->changePresentationParameters(800, 600, false, true, true);
    EXPECT_FALSE(qel->bRestartPresentation);
    EXPECT_TRUE(g->bBilinearFilter);
    EXPECT_TRUE(g->bUseVSync);

    // A new size only records the wanted values and raises the restart flag. No engine frame runs
    // here, so the test calls restorePresentation itself.
    g->changePresentationParameters(640, 480, false, false, false);
    EXPECT_TRUE(qel->bRestartPresentation);
    EXPECT_EQ(g->screenWidth, 640);
    EXPECT_EQ(g->screenHeight, 480);

    // What the engine frame does in mode 1: a new presentation with the full render state.
    ASSERT_TRUE(g->restorePresentation());
    EXPECT_EQ(SDL_GetVideoSurface()->w, 640);
    EXPECT_EQ(SDL_GetVideoSurface()->h, 480);
    g->clear(BLACK);
    drawFilledRect(-100, -100, 100, 100, UColor(255, 255, 255, 128));
    // Grey instead of white shows that blending works again in the new presentation.
    EXPECT_TRUE(pixelNear(readPixel(320, 240), {128, 128, 128}, 3));
    EXPECT_TRUE(pixelNear(readPixel(320 + 78, 240), {128, 128, 128}, 3)); // 100 units are 80 pixels
    EXPECT_TRUE(pixelNear(readPixel(320 + 82, 240), {0, 0, 0}));
}

namespace {
// Based on the plain test class and not on EngineTest, because the engine must be created inside
// the dying process.
class CrashScreenshot : public ::testing::Test, u3test::NeedsDisplay {};
} // namespace

// The fatal path writes the crash screenshot through the device's hook. The window lives only
// in the child process that dies.
TEST_F(CrashScreenshot, WrittenByTheFatalPath) {
    // Declared outside the fatal statement, so the folder outlives the child and the parent can
    // open the screenshot. The file is the only way back, as the child's memory is lost.
    u3test::ScopedAppData appData;
    writeEngineFiles(appData.workPath(), appData.dataPath(), "bFullScreen=No\nbBilinearFilter=No\n");
    EXPECT_FATAL(
        {
            TestEngine engine; // on the stack, so the leak check at the child's exit sees it
            qel->graphics->clear(RED);
            QEL_ERROR("Test failure %d.", 1);
        },
        "Error: Test failure 1\\.");
    std::string path = appData.dataPath() + "/1.11/crash.BramboXmasdemo.jpg";
    int w = 0, h = 0;
    std::string rgb;
    ASSERT_TRUE(decodeJpeg(path, &w, &h, &rgb));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // Red is what the child cleared the frame to just before the error, so the picture holds the
    // frame as it stood at the failure.
    EXPECT_TRUE(pixelNear(Pixel{(unsigned char)rgb[0], (unsigned char)rgb[1], (unsigned char)rgb[2]}, {255, 0, 0}, 16));
}
