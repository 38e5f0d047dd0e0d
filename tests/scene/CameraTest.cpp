/*
 * Checks the camera's arithmetic without a window: what it sees at a given depth, how screen and
 * world points convert, and which view it passes on for drawing. Where a test moves the camera,
 * tick brings the new position and look-at point into eye and target, and the results are compared
 * with numbers worked out by hand. A ScopedQel is created before each camera. The last test
 * registers a SceneGraphics of its own that catches the view instead of drawing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "FixedDisplay.h"
#include "ScopedQel.h"
#include "engine/Angles.h"
#include "engine/DisplayInfo.h"
#include "scene/Camera.h"
#include "scene/SceneGraphics.h"

namespace {

// The two offsets differ in size and sign, so swapped axes or a lost sign would fail the checks.
DisplayInfo shiftedDisplay() {
    DisplayInfo d;
    d.viewOffsetX = 3.0f;
    d.viewOffsetY = -2.0f;
    return d;
}

void expectV3(const V3& got, float x, float y, float z, const char* what) {
    EXPECT_NEAR(got.x, x, 1e-3) << what;
    EXPECT_NEAR(got.y, y, 1e-3) << what;
    EXPECT_NEAR(got.z, z, 1e-3) << what;
}

} // namespace

TEST(SceneCamera, DefaultsSpanTheFieldOfViewAtDepthZero) {
    u3test::ScopedQel engine;
    Camera camera;
    expectV3(camera.position, 0, 0, -400, "position");
    expectV3(camera.lookAt, 0, 0, 0, "look-at");
    EXPECT_FLOAT_EQ(camera.getScaleAtDepth(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(camera.getScaleAtDepth(400.0f), 2.0f);

    expectV3(camera.screenToWorld(400, 300, 0), 0, 0, 0, "centre");
    expectV3(camera.screenToWorld(0, 0, 0), -400, -300, 0, "bottom left");
    expectV3(camera.screenToWorld(800, 600, 0), 400, 300, 0, "top right");

    ViewRect r = camera.getViewRectAtDepth(0.0f);
    EXPECT_FLOAT_EQ(r.left, -400.0f);
    EXPECT_FLOAT_EQ(r.top, 300.0f);
    EXPECT_FLOAT_EQ(r.right, 400.0f);
    EXPECT_FLOAT_EQ(r.bottom, -300.0f);
    // The view is twice as wide as its distance and 3/4 as high as wide: depth 100 seen from z
    // -100 is 200 away, so x runs 10 ± 200 and y 20 ± 150.
    ViewRect far = Camera::getViewRect(100.0f, 10.0f, 20.0f, -100.0f);
    EXPECT_FLOAT_EQ(far.left, -190.0f);
    EXPECT_FLOAT_EQ(far.top, 170.0f);
    EXPECT_FLOAT_EQ(far.right, 210.0f);
    EXPECT_FLOAT_EQ(far.bottom, -130.0f);
}

TEST(SceneCamera, ScreenAndWorldConvertBothWays) {
    u3test::ScopedQel engine;
    Camera camera;
    camera.position = V3(120.0f, -40.0f, -600.0f);
    camera.lookAt = V3(120.0f, -40.0f, 0.0f);
    camera.tick(0, 0);
    const float points[][3] = {{0, 0, 0}, {17.5f, -3.25f, 0}, {-300, 250, 200}, {5, 5, -100}};
    for (const auto& p : points) {
        V3 screen = camera.worldToScreen(p[0], p[1], p[2]);
        V3 back = camera.screenToWorld(screen.x, screen.y, p[2]);
        expectV3(back, p[0], p[1], p[2], "round trip");
    }
    // The look-at point shows in the middle of the screen.
    expectV3(camera.worldToScreen(120.0f, -40.0f, 0.0f), 400, 300, 0, "look-at on screen");
}

TEST(SceneCamera, EyeAndTargetOnWholeUnitsPlusViewOffset) {
    u3test::ScopedQel engine;
    u3test::FixedDisplay display(shiftedDisplay());
    Camera camera;
    expectV3(camera.eye, 3, -2, -400, "eye at construction");
    expectV3(camera.target, 3, -2, 0, "target at construction");
    struct Case {
        float in, out;
    };
    // Fractions of x and y are cut towards zero, so -10.7 becomes -10 where rounding down would
    // give -11. The offset comes on top: 10.7 ends as 13 in x and 8 in y. Depth keeps its
    // fraction.
    const Case cases[] = {{10.7f, 10.0f}, {-10.7f, -10.0f}, {0.9f, 0.0f}, {-0.9f, 0.0f}, {5.0f, 5.0f}};
    for (const Case& c : cases) {
        camera.position = V3(c.in, c.in, -250.5f);
        camera.lookAt = V3(c.in, -c.in, 7.5f);
        camera.tick(0, 0);
        expectV3(camera.eye, c.out + 3, c.out - 2, -250.5f, "eye");
        expectV3(camera.target, c.out + 3, -c.out - 2, 7.5f, "target");
    }
}

TEST(SceneCamera, ApplyHandsItsViewToTheGraphics) {
    // Notes the view the camera asks for.
    struct Graphics : SceneGraphics {
        void clear(const UColor&) override {}
        Matrix getProjection() override { return Matrix(); }
        void setProjection(const Matrix&) override {}
        void setCameraProjection(float a, const V3& e, const V3& t, const V3& u) override {
            ++calls;
            aspect = a;
            eye = e;
            target = t;
            up = u;
        }
        int calls = 0;
        float aspect = 0.0f;
        V3 eye = V3(0, 0, 0), target = V3(0, 0, 0), up = V3(0, 0, 0);
    } graphics;
    // The graphics registered before are kept and put back ahead of the checks; otherwise a
    // pointer to this local object would stay registered after the test.
    SceneGraphics* registered = SceneGraphics::set(&graphics);
    u3test::ScopedQel engine;
    Camera camera;
    camera.position = V3(10.6f, -20.4f, -300.0f);
    camera.lookAt = V3(10.6f, -20.4f, 5.0f);
    camera.tick(0, 0);
    // Roll is set after the tick and must still count in render.
    camera.roll = float(PI_D / 2);
    camera.render();
    SceneGraphics::set(registered);
    EXPECT_EQ(graphics.calls, 1);
    // The aspect is height over width, 600 / 800.
    EXPECT_FLOAT_EQ(graphics.aspect, 0.75f);
    expectV3(graphics.eye, 10, -20, -300, "eye");
    expectV3(graphics.target, 10, -20, 5, "target");
    expectV3(graphics.up, 1, 0, 0, "a quarter turn of roll points up along +x");
}
