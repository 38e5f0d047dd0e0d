// The damped spring: it stays at rest, pulls a displaced mass back with a force held over the
// tick's sub-steps, damps or stops the velocity before integrating, and forgets a push after
// one tick.
#include <gtest/gtest.h>

#include "game/geometry/Spring.h"

namespace {

// The settings a bending plant gives its spring.
void plantSettings(Spring& s) {
    s.mass = 0.01f;
    s.k = 2.0f;
    s.damping = 10.0f;
}

} // namespace

TEST(SpringTest, ARestingSpringStaysAtRest) {
    Spring s;
    s.position = s.restPoint = V3(5.0f, 3.0f, -2.0f);
    s.k = 7.0f;
    s.damping = 3.0f;
    s.tick(0.0, 0.05);
    EXPECT_FLOAT_EQ(s.position.x, 5.0f);
    EXPECT_FLOAT_EQ(s.position.y, 3.0f);
    EXPECT_FLOAT_EQ(s.position.z, -2.0f);
    EXPECT_FLOAT_EQ(s.velocity.y, 0.0f);
}

TEST(SpringTest, ADisplacedMassIsPulledBackWithTheForceOfTheTick) {
    Spring s;
    plantSettings(s);
    s.position = V3(0.0f, 1.0f, 0.0f);
    s.tick(0.0, 0.05);
    // Force -2 on mass 0.01: -200 per second squared for both sub-steps (0.04 and 0.01), held
    // constant: the velocity was 0 before damping, so it is -200 x 0.05 after.
    EXPECT_NEAR(s.velocity.y, -10.0f, 1e-4f);
    EXPECT_NEAR(s.position.y, 1.0f - 8.0f * 0.04f - 10.0f * 0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(s.acceleration.y, -200.0f);
    // The force is cleared for the next tick.
    EXPECT_FLOAT_EQ(s.force.y, 0.0f);

    // The next tick damps the velocity by half (10 x 0.05) before adding the new pull.
    const float v = s.velocity.y;
    const float pull = -2.0f * s.position.y / 0.01f;
    s.tick(0.05, 0.05);
    EXPECT_NEAR(s.velocity.y, v * 0.5f + pull * 0.05f, 1e-3f);
}

TEST(SpringTest, DampingBeyondOneTickStopsTheMassFirst) {
    Spring s;
    plantSettings(s);
    s.damping = 30.0f; // x 0.05 = 1.5
    s.velocity = V3(4.0f, 5.0f, 0.0f);
    s.tick(0.0, 0.05);
    EXPECT_FLOAT_EQ(s.velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(s.velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(s.position.y, 0.0f);

    // The pull of that tick still accelerates it again.
    s.velocity = V3(0.0f, 5.0f, 0.0f);
    s.position = V3(0.0f, 1.0f, 0.0f);
    s.tick(0.0, 0.05);
    EXPECT_NEAR(s.velocity.y, -10.0f, 1e-4f);
}

TEST(SpringTest, APushLastsOneTick) {
    Spring s;
    plantSettings(s);
    s.force.y = 0.5f;
    s.tick(0.0, 0.02);
    EXPECT_NEAR(s.velocity.y, 0.5f / 0.01f * 0.02f, 1e-4f);
    const float v = s.velocity.y;
    s.damping = 0.0f;
    s.k = 0.0f;
    s.tick(0.02, 0.02);
    EXPECT_FLOAT_EQ(s.velocity.y, v);
}
