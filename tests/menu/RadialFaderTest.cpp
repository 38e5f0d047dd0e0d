#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "ScreenTest.h"
#include "app/Global.h"
#include "engine/Angles.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "menu/ContextManager.h"
#include "menu/RadialFader.h"
#include "render/QelGraphics.h"

// The iris: its two strips as built for a frame, and as drawn over a screen.

namespace {

// The hole's shape round the outline, worked out here on its own: widest at the top, narrow at
// the sides, rounder below; a notch at the top (points 31 to 33) and a dent at the bottom (95
// to 97).
float expectedShape(int i) {
    const std::map<int, float> fixed = {{31, 1.5f}, {32, 1.48f}, {33, 1.5f}};
    const std::map<int, float> dented = {{95, 0.97f}, {96, 0.92f}, {97, 0.97f}};
    if (fixed.count(i))
        return fixed.at(i);
    double a = (float)i / 127.0f * (float)(2.0 * PI_D);
    double s = sin(2.0 * a);
    double k = 1.0 + (a < PI_D ? 0.5 : 0.25) * s * s;
    return (float)(dented.count(i) ? k * dented.at(i) : k);
}

struct StripCase {
    float current;
    // A few points checked against figures worked out by hand for R = 500.
    std::map<int, float> holeRadius;
};

} // namespace

TEST(RadialFaderStrips, MatchTheShapeAtEveryPoint) {
    const float R = 500.0f; // an 800 x 600 view: centre to corner
    const StripCase cases[] = {
        {0.25f, {{0, 375.0f}, {32, 555.0f}, {96, 345.474f}}},
        {0.5f, {{0, 250.0f}, {31, 375.0f}, {32, 370.0f}, {33, 375.0f}}},
        {1.0f, {{0, 0.0f}, {32, 0.0f}, {64, 0.0f}}},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.current);
        Vertex ring[RadialFader::VERTICES], edge[RadialFader::VERTICES];
        RadialFader::buildStrips(c.current, R, ring, edge);
        float open = R - R * c.current;
        for (int i = 0; i < RadialFader::POINTS; ++i) {
            SCOPED_TRACE(i);
            float a = (float)i / 127.0f * (float)(2.0 * PI_D);
            float k = expectedShape(i);
            EXPECT_NEAR(RadialFader::shapeFactor(i), k, 1e-6f);
            float r = open * k, inner = open * (k - 0.1f);
            auto at = [&](const Vertex& v, float radius, int alpha) {
                EXPECT_NEAR(v.x, radius * cosf(a), 1e-3f);
                EXPECT_NEAR(v.y, radius * sinf(a), 1e-3f);
                EXPECT_EQ(v.z, 0.0f);
                EXPECT_EQ(v.colour.r + v.colour.g + v.colour.b, 0);
                EXPECT_EQ(v.colour.a, alpha);
            };
            at(ring[2 * i], R, 255);
            at(ring[2 * i + 1], r, 255);
            at(edge[2 * i], r, 255);
            at(edge[2 * i + 1], inner, 0);
        }
        for (const auto& [point, radius] : c.holeRadius) {
            const Vertex& v = ring[2 * point + 1];
            EXPECT_NEAR(hypotf(v.x, v.y), radius, 0.01f) << "point " << point;
        }
        // The last point closes the loop where the first began.
        EXPECT_NEAR(ring[255].x, ring[1].x, 1e-3f);
        EXPECT_NEAR(ring[255].y, ring[1].y, 1e-3f);
    }
}

TEST(RadialFaderTick, MovesAtOneUnitPerSecondAndStopsAtTheTarget) {
    RadialFader fader;
    fader.tick(0.0, 0.1); // open and staying open: nothing changes
    EXPECT_EQ(fader.current, 0.0f);
    fader.target = 0.3f;
    fader.tick(0.0, 0.25);
    EXPECT_FLOAT_EQ(fader.current, 0.25f);
    fader.tick(0.0, 0.25);
    EXPECT_FLOAT_EQ(fader.current, 0.3f); // stops part-way at the target
    fader.target = 0.0f;
    fader.tick(0.0, 0.2);
    EXPECT_FLOAT_EQ(fader.current, 0.1f);
    fader.tick(0.0, 0.2);
    EXPECT_EQ(fader.current, 0.0f);
}

namespace {

class IrisTest : public u3test::ScreenTest {
protected:
    // A white screen under an iris stopped half-way (turned by half a turn).
    void halfClosed() {
        screen = new Context();
        screen->bDeleteWhenClosed = true;
        screen->bShowPointer = false;
        stack->push(screen);
        frame();
        stack->fader->target = 0.5f;
        for (int i = 0; i < 25; ++i)
            frame();
        ASSERT_FLOAT_EQ(stack->fader->current, 0.5f);
        draw(UColor(255, 255, 255, 255));
    }
    static bool white(UColor c) { return c.r > 250 && c.g > 250 && c.b > 250; }
    static bool black(UColor c) { return c.r < 5 && c.g < 5 && c.b < 5; }
    static bool grey(UColor c) { return !white(c) && !black(c); }
    Context* screen = nullptr;
};

} // namespace

TEST_F(IrisTest, HalfClosedIrisIsTurnedHalfATurn) {
    halfClosed();
    // The hole is 250 units wide to the sides at the points of factor 1 (at 0 and half a turn)
    // and 1.5 times that at the notch, which sits at the top of the unturned shape and is at
    // the bottom now.
    EXPECT_TRUE(white(worldPixel(0, 0)));
    EXPECT_TRUE(black(worldPixel(-270, 0)));
    EXPECT_TRUE(black(worldPixel(270, 0)));
    EXPECT_TRUE(white(worldPixel(0, -290))) << "the notch's side of the hole reaches 375 units";
    EXPECT_TRUE(black(worldPixel(0, 295))) << "the other side, turned to the top, reaches 250 units";
    EXPECT_TRUE(black(worldPixel(-399, 299)));
    EXPECT_TRUE(black(worldPixel(399, -299)));
    // Soft edge: the rim fades into the hole over a tenth of the open radius.
    EXPECT_TRUE(grey(worldPixel(-240, 0)));
    EXPECT_TRUE(grey(worldPixel(240, 0)));

    // For a look at it: set U3_SCREENSHOT_DIR to keep the picture.
    keep("iris-half-closed.png");
}

TEST_F(IrisTest, LowDetailGivesAHardEdge) {
    global->hst.detail = 0;
    halfClosed();
    EXPECT_TRUE(white(worldPixel(-240, 0)));
    EXPECT_TRUE(black(worldPixel(-255, 0)));
}

TEST_F(IrisTest, BrokenAlphaGivesAHardEdge) {
    qel->graphics->bBrokenAlphaOp = true;
    halfClosed();
    EXPECT_TRUE(white(worldPixel(-240, 0)));
    EXPECT_TRUE(black(worldPixel(-255, 0)));
}

TEST_F(IrisTest, OpenIrisDrawsNothing) {
    screen = new Context();
    screen->bDeleteWhenClosed = true;
    screen->bShowPointer = false;
    stack->push(screen);
    frame();
    draw(UColor(255, 255, 255, 255));
    for (int x : {0, 1, 399, 799})
        for (int y : {0, 1, 299, 599})
            EXPECT_TRUE(white(pixel(x, y))) << x << "," << y;
}
