// Paths drawn in a real OpenGL window: a scrolling deformer's picture bends along the path and,
// once the path is longer than the picture, repeats along it, and scrolling moves the picture
// along the strip (the pictures are kept for a look, U3_SCREENSHOT_DIR); in the
// editor a path shows its curve in red and its tangent handles in green.
#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "GLWindowTest.h"
#include "HeadlessLevel.h"
#include "NeedsDisplay.h"
#include "render/QelGraphics.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "render/Skin.h"
#include "scene/EventManager.h"
#include "TestSupport.h"
#include "engine/MemoryImageFile.h"
#include "engine/Platform.h"
#include "game/editor/Editor.h"
#include "game/geometry/BezierDeformScroll.h"
#include "game/geometry/BezierSkin.h"
#include "game/geometry/BezierVertex.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "scene/Camera.h"

using u3test::HeadlessLevel;

namespace {

// Four bands across the picture's width, in the order the strip shows them from its start.
const UColor BANDS[4] = {UColor(255, 0, 0, 255), UColor(0, 255, 0, 255), UColor(0, 0, 255, 255),
                         UColor(255, 255, 0, 255)};

class PathPictures : public HeadlessLevel, u3test::NeedsDisplay {
protected:
    void SetUp() override {
        unsetenv("SDL_VIDEODRIVER");
        const UString failure = startVideo();
        ASSERT_TRUE(failure.empty()) << failure;
        ASSERT_NE(SDL_SetVideoMode(800, 600, 0, SDL_OPENGL), nullptr) << SDL_GetError();
        HeadlessLevel::SetUp();
        // The pictures are drawn with OpenGL itself, not the headless level's null device.
        delete engine->graphics;
        engine->graphics = nullptr;
        addPig(V3(0, 0, 0));

        // 64 x 32: the bands run along u; the strip lays u from the picture's right edge at the
        // path's start, so band 0 is the rightmost.
        MemoryImageFile image(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                image.pixelRow(y)[x] = BANDS[3 - x / 16].toUint32();
        texture = new Texture(&image);
        quad = static_cast<Quad*>(texture->skins[0]);
        // The construct call names the image by its resource name.
        resources->addResource("stripes:0", quad);
    }
    void TearDown() override {
        HeadlessLevel::TearDown();
        delete texture;
        SDL_Quit();
    }

    // Draws the object alone on black under the default view (a world unit is a pixel, world
    // (0, 0) is the window's middle).
    void drawAlone(EditorObject* d) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        texture->bind();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        Camera camera;
        camera.tick(0.0, 0.0);
        camera.apply();
        d->renderObject();
        glFinish();
    }
    // Whether a pixel within two of the world point passes the test.
    template <class Test>
    static bool anyPixelNear(float x, float y, Test test) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (test(worldPixel(x + dx, y + dy)))
                    return true;
        return false;
    }
    static UColor worldPixel(float x, float y) {
        unsigned char p[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(static_cast<int>(std::floor(400.0f + x)), static_cast<int>(std::floor(300.0f + y)), 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, p);
        return UColor(p[0], p[1], p[2], 255);
    }
    // The band shown at a world point: 0 to 3, or -1 for anything else.
    static int bandAt(V3 p) {
        const UColor c = worldPixel(p.x, p.y);
        for (int b = 0; b < 4; ++b)
            if (c.r == BANDS[b].r && c.g == BANDS[b].g && c.b == BANDS[b].b)
                return b;
        return -1;
    }
    // The bands along the path's centre line, one sample every 4 units of its length.
    static std::vector<int> bandsAlong(BezierDeform* d) {
        std::vector<int> out;
        for (float L = 2.0f; L < d->totalLength - 2.0f; L += 4.0f)
            out.push_back(bandAt(d->evaluateL(L, nullptr)));
        return out;
    }
    // Keeps the window's picture for a look (see keepPicture).
    static void save(const std::string& name) { u3test::keepPicture(name + ".png", *u3test::grabWindow()); }

    Texture* texture = nullptr;
    Quad* quad = nullptr;
};

TEST_F(PathPictures, AScrollingStripBendsItsPictureAndRepeatsItAlongThePath) {
    auto* d = new BezierDeformScroll();
    server->registerObject(d, 0);
    controller->objectList->netAdd(d);
    BezierDeform::sendConstruct(d, quad);
    d->netCallNetPostReplicate();
    d->netCallNetPostReplicateGlobal();
    // An arch from (-300, -150) over (0, 150) down to (300, -150), repeating the picture.
    BezierVertex* first = static_cast<BezierVertex*>(d->vertices.firstChild);
    first->setVertex(V3(-300, -150, 0));
    first->setTangent(V3(0, 150, 0));
    static_cast<BezierVertex*>(d->vertices.lastChild)->setVertex(V3(0, 150, 0));
    static_cast<BezierVertex*>(d->vertices.lastChild)->setTangent(V3(150, 0, 0));
    d->addVertex(V3(300, -150, 0));
    static_cast<BezierVertex*>(d->vertices.lastChild)->setTangent(V3(0, -150, 0));
    d->deformSegments = 48;
    d->bSkinMap1to1 = true;
    d->skinThicknessScale = 1.5f;
    d->scrollSpeed = 1.0f;
    d->sendEdited();
    ASSERT_GT(d->totalLength, 600.0f);

    drawAlone(d);
    save("bezier-deform-scroll-0");
    const std::vector<int> before = bandsAlong(d);
    // Every sample lies on the strip, and the picture (4 bands, 64 long) repeats along it.
    int changes = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NE(before[i], -1) << i;
        if (i > 0 && before[i] != before[i - 1])
            ++changes;
    }
    EXPECT_GT(changes, static_cast<int>(d->totalLength / 16.0f) - 4);
    // Off the strip nothing is drawn.
    EXPECT_EQ(worldPixel(0, 0), UColor(0, 0, 0, 255));

    // A quarter of the picture's width scrolls by: every point of the strip shows the band that
    // was a quarter picture further along it before.
    for (int i = 0; i < 5; ++i)
        d->tick(0.0, 0.05);
    drawAlone(d);
    save("bezier-deform-scroll-1");
    const std::vector<int> after = bandsAlong(d);
    ASSERT_EQ(after.size(), before.size());
    int differ = 0;
    for (size_t i = 0; i < after.size(); ++i)
        differ += after[i] != before[i];
    EXPECT_GT(differ, static_cast<int>(after.size()) / 2);
}

TEST_F(PathPictures, TheEditorDrawsTheEditedPathOrEveryPathWhenAskedTo) {
    setEditing(true);
    Editor* editor = static_cast<Editor*>(controller->editor);
    auto* path = new BezierPath();
    server->registerObject(path, 0);
    controller->objectList->netAdd(path);
    path->local_construct();
    path->addVertex(V3(-200, -100, 0));
    path->addVertex(V3(200, -100, 0));
    // An arch: up from the first vertex, down into the second.
    static_cast<BezierVertex*>(path->vertices.firstChild)->setTangent(V3(0, 150, 0));
    static_cast<BezierVertex*>(path->vertices.lastChild)->setTangent(V3(0, -150, 0));
    path->sendEdited();
    const auto red = [](UColor c) { return c.r > 200 && c.g == 0 && c.b == 0; };
    const auto green = [](UColor c) { return c.r == 0 && c.g > 64 && c.b == 0; };

    struct Case {
        const char* name;
        bool edited;
        bool showAll;
        bool drawn;
    } cases[] = {
        {"neither edited nor shown", false, false, false},
        {"edited", true, false, true},
        {"every path shown", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor->edit(c.edited ? path : nullptr);
        editor->bShowBezierPaths = c.showAll;
        drawAlone(path);
        // The top of the arch (the curve at its middle is (0, 12.5)) and the handles, which go
        // up from the first vertex and down from the second.
        EXPECT_EQ(anyPixelNear(0, 12.5f, red), c.drawn);
        EXPECT_EQ(anyPixelNear(-200, -25, green), c.drawn);
        EXPECT_EQ(anyPixelNear(200, -175, green), c.drawn);
        EXPECT_FALSE(anyPixelNear(0, -150, [](UColor p) { return p.r || p.g || p.b; }));
    }
    editor->edit(nullptr);
}

} // namespace
