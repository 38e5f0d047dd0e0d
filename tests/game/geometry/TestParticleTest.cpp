// The test particle: straight flight, its end after 20 s, the slide onto the first segment it
// meets, and its yellow trail on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "ScreenTest.h"
#include "SweepScene.h"
#include "engine/Angles.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/TestParticle.h"
#include "menu/ContextManager.h"
#include "render/QelGraphics.h"
#include "render/Texture.h"
#include "scene/Context.h"

namespace gametest {
namespace {

class TestParticleTest : public SweepScene {
protected:
    void SetUp() override {
        SweepScene::SetUp();
        addSkin("testParticle:0", 16, 16);
        addSkin("testParticle:1", 16, 16);
    }
};

TEST_F(TestParticleTest, FliesStraightAndEndsAfterTwentySeconds) {
    QelBase holder;
    auto* particle = new TestParticle(10, 20, 0, static_cast<float>(PI_D / 6), 50);
    holder.add(particle);
    const double step = 0.25;
    for (int i = 1; i <= 79; ++i) {
        holder.tick(i * step, step);
        ASSERT_EQ(holder.count(), 1) << "alive after " << i * step << " s";
    }
    const double t = 79 * step;
    EXPECT_NEAR(particle->position.x, 10 + 50 * std::cos(PI_D / 6) * t, 1e-2);
    EXPECT_NEAR(particle->position.y, 20 + 50 * std::sin(PI_D / 6) * t, 1e-2);
    EXPECT_EQ(particle->trailCount, 2) << "the step's start and end";
    holder.tick(80 * step, step); // 20 s: marked in its tick, gone from the walk that ticked it
    EXPECT_EQ(holder.count(), 0);
}

// Shot down onto a slope, the particle slides to the foot of its step's end on the slope's line
// and stays there.
TEST_F(TestParticleTest, SlidesOnTheFirstSegmentAndStays) {
    A99Object* slope = addHull(HullShape{V3(), {{V3(-100, 0, 0), V3(100, -50, 0)}}});
    nextFrame();
    TestParticle particle(0, 20, 0, static_cast<float>(-PI_D / 2), 100);
    particle.tick(0.5, 0.5); // to (0, -30), through the slope at (0, -25)

    // The foot of (0, -30) on the line through (-100, 0) and (100, -50).
    const double ax = 200 / std::sqrt(200.0 * 200 + 50 * 50), ay = -50 / std::sqrt(200.0 * 200 + 50 * 50);
    const double c = (0 + 100) * ax + (-30 - 0) * ay;
    const V3 foot(static_cast<float>(-100 + c * ax), static_cast<float>(c * ay), 0);
    EXPECT_NEAR(particle.position.x, foot.x, 1e-3);
    EXPECT_NEAR(particle.position.y, foot.y, 1e-3);
    EXPECT_EQ(particle.velocity, V3(0, 0, 0));
    EXPECT_EQ(particle.speed, 100.0f) << "a granted slide is not stuck";
    ASSERT_EQ(particle.trailCount, 3) << "start, hit point, end";
    EXPECT_NEAR(particle.trail.vertices[1].y, -25.0f, 1e-3);
    EXPECT_EQ(segmentsOf(slope)[0]->debug_collidedFrame, engine->frameCounter);

    for (int i = 2; i <= 5; ++i)
        particle.tick(0.5 * i, 0.5);
    EXPECT_NEAR(particle.position.x, foot.x, 1e-3);
    EXPECT_NEAR(particle.position.y, foot.y, 1e-3);
}

// A screen that draws one particle.
class ParticleScreen : public Context {
public:
    explicit ParticleScreen(TestParticle* particle) : particle(particle) { bDeleteWhenClosed = true; }
    void renderContents() override { particle->render(); }
    TestParticle* particle;
};

class TestParticleOnScreen : public u3test::ScreenTest {};

TEST_F(TestParticleOnScreen, TrailIsDrawnInYellow) {
    addTexture("./gfx/testParticle.tga", 0, "testParticle");
    auto particle = std::make_unique<TestParticle>(-200, 100, 0, static_cast<float>(-PI_D / 4), 200);
    particle->tick(1.0, 1.0); // one step of some 200 units down to the right; no level, no hull
    stack->push(new ParticleScreen(particle.get()));
    frame();
    draw();
    // For a look at it: set U3_SCREENSHOT_DIR to keep the picture.
    keep("test-particle-trail.png");

    const UColor yellow(255, 255, 0, 255);
    const V3 from(-200, 100, 0), to = particle->position;
    for (float f : {0.1f, 0.3f, 0.5f, 0.7f, 0.85f}) {
        const UColor c = worldPixel(from.x + f * (to.x - from.x), from.y + f * (to.y - from.y));
        EXPECT_EQ(c.r, yellow.r) << "along the trail at " << f;
        EXPECT_EQ(c.g, yellow.g) << "along the trail at " << f;
        EXPECT_EQ(c.b, yellow.b) << "along the trail at " << f;
    }
    const UColor off = worldPixel(0, 150);
    EXPECT_NE(off.g, 255) << "nothing yellow off the trail";
}

} // namespace
} // namespace gametest
