// Screens and cameras drawing through the render library's OpenGL implementation of their
// graphics, in a real window.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Angles.h"
#include "render/RenderClasses.h"
#include "GLWindowTest.h"
#include "ScopedQel.h"
#include "scene/Camera.h"
#include "scene/Context.h"

namespace {

std::vector<std::string> journal;

// A child that notes its draws and which screen was current then.
class Probe : public QelBase {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    void render() override {
        journal.push_back("render " + name);
        seenContext = qel->currentContext;
    }
    std::string name;
    Context* seenContext = nullptr;
};

Probe* addProbe(Context& screen, const char* name) {
    Probe* p = new Probe(name);
    screen.add(p);
    return p;
}

class SceneGraphicsGL : public u3test::GLWindowTest {
protected:
    void SetUp() override {
        GLWindowTest::SetUp();
        registerRenderClasses(); // screens and cameras draw through the render library
    }
    static void fillRed() {
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    static uint32_t pixel() {
        uint8_t rgba[4] = {};
        glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
    }
    // Where a world point lands in normalised device coordinates under the current projection.
    static V3 project(const V3& p) {
        GLfloat m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        return V3(x / w, y / w, z / w);
    }
};

} // namespace

TEST_F(SceneGraphicsGL, ClearColourOnlyWhenAnyByteIsSet) {
    u3test::ScopedQel engine;
    struct Case {
        UColor colour;
        uint32_t expected;
    };
    const Case cases[] = {
        {UColor(0, 0, 0, 0), 0xFF0000}, // a layer over another screen lets it show
        {UColor(0, 0, 0, 255), 0x000000}, // opaque black clears to black
        {UColor(0, 255, 0, 0), 0x00FF00},
    };
    for (const Case& k : cases) {
        fillRed();
        Context c;
        c.clearColour = k.colour;
        c.doRender();
        glFinish();
        EXPECT_EQ(pixel(), k.expected);
    }
}

TEST_F(SceneGraphicsGL, RenderOrderAndProjectionRestored) {
    u3test::ScopedQel engine;
    Context pre, screen, post;
    screen.pPre = &pre;
    screen.pPost = &post;
    addProbe(pre, "pre");
    Probe* b = addProbe(screen, "screen");
    addProbe(post, "post");

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-5, 5, -5, 5, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    GLfloat before[16], after[16];
    glGetFloatv(GL_PROJECTION_MATRIX, before);

    journal.clear();
    screen.doRender();
    EXPECT_EQ(journal, (std::vector<std::string>{"render pre", "render screen", "render post"}));
    EXPECT_EQ(b->seenContext, &screen);
    EXPECT_EQ(engine->currentContext, nullptr);
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(after[i], before[i]) << i;
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(SceneGraphicsGL, CameraShowsTheFieldOfViewUpright) {
    u3test::ScopedQel engine;
    Camera camera;
    camera.tick(0, 0);
    camera.apply();
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    V3 centre = project(V3(0, 0, 0));
    EXPECT_NEAR(centre.x, 0.0f, 1e-4);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4);
    V3 corner = project(V3(400, 300, 0));
    EXPECT_NEAR(corner.x, 1.0f, 1e-4) << "+x is to the right";
    EXPECT_NEAR(corner.y, 1.0f, 1e-4) << "+y is up";

    // A quarter turn of roll turns the view's up vector towards +x.
    camera.roll = float(PI_D / 2);
    camera.apply();
    V3 rolled = project(V3(0, 300, 0));
    EXPECT_NEAR(std::fabs(rolled.x), 0.75f, 1e-3);
    EXPECT_NEAR(rolled.y, 0.0f, 1e-3);
}
