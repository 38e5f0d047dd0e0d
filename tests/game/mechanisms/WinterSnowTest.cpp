// The snowfall layer over a camera: how many flakes it makes, where they start, how they drift,
// sway and wrap around the camera's box, and which frame of the flake picture each shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "ScreenTest.h"
#include "engine/Angles.h"
#include "game/mechanisms/WinterParticle.h"
#include "game/mechanisms/WinterSnow.h"
#include "render/Texture.h"
#include "scene/Camera.h"

namespace {

class WinterSnowTest : public u3test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        flake = addTexture("./gfx/snowflake3d.tga", 0, "snowFlake");
        camera = new Camera();
        std::srand(7);
    }
    void TearDown() override {
        delete camera;
        ScreenTest::TearDown();
    }
    Texture* flake = nullptr;
    Camera* camera = nullptr;
};

TEST_F(WinterSnowTest, DensityGivesTheNumberOfFlakes) {
    const struct {
        float density;
        int count;
    } cases[] = {{1.0f, 128}, {0.5f, 64}, {0.0f, 0}, {2.0f, 256}, {0.01f, 1}, {0.007f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.density);
        WinterSnow snow(camera, 1.0f, c.density);
        EXPECT_EQ(snow.getCount(), c.count);
    }
}

// Flakes start inside one box around the origin, behind the screen plane by up to a third of
// the view width, tilted by at most an eighth of a turn, at half size and always drawn.
TEST_F(WinterSnowTest, FlakesStartInsideTheBox) {
    for (float area : {1.0f, 2.0f}) {
        SCOPED_TRACE(area);
        WinterSnow snow(camera, area, 1.0f);
        for (int i = 0; i < snow.getCount(); ++i) {
            WinterParticle* p = snow.getParticle(i);
            EXPECT_GE(p->basePosition.x, -400.0f * area);
            EXPECT_LT(p->basePosition.x, 400.0f * area);
            EXPECT_GE(p->basePosition.y, -300.0f * area);
            EXPECT_LT(p->basePosition.y, 300.0f * area);
            EXPECT_LE(p->basePosition.z, 0.0f);
            EXPECT_GT(p->basePosition.z, -266.0f);
            EXPECT_GE(p->rotation.z, -PI / 4);
            EXPECT_LT(p->rotation.z, PI / 4);
            EXPECT_GE(p->phase, 0.0f);
            EXPECT_LT(p->phase, 2 * PI);
            EXPECT_FLOAT_EQ(p->scale.x, 0.5f);
            EXPECT_FLOAT_EQ(p->scale.y, 0.5f);
            EXPECT_TRUE(p->bSkipVisibility);
        }
    }
}

// A flake drifts (-32, -64) per second and sways 16 units to each side with its phase, which
// turns 2 radians per second. Its frame is the truncation of (frames - 1) x the fraction of the
// current quarter turn, so with the two frames of the flake picture it is always the first.
TEST_F(WinterSnowTest, DriftSwayAndFrame) {
    WinterSnow snow(camera, 1.0f, 1.0f / 128.0f);
    ASSERT_EQ(snow.getCount(), 1);
    WinterParticle* p = snow.getParticle(0);
    const struct {
        float phase;
        float dt;
    } cases[] = {
        {0.0f, 0.1f},
        {1.2f, 0.1f}, // late in the first quarter turn
        {PI / 2, 0.0f}, // the start of the next quarter
        {2 * PI - 0.1f, 0.1f}, // the phase wraps to 0.1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        p->phase = c.phase;
        p->basePosition = V3(10.0f, 20.0f, -5.0f);
        snow.tick(0.0, c.dt);
        float phase = std::fmod(c.phase + 2.0f * c.dt, 2 * PI);
        EXPECT_NEAR(p->phase, phase, 1e-5f);
        EXPECT_NEAR(p->basePosition.x, 10.0f - 32.0f * c.dt, 1e-4f);
        EXPECT_NEAR(p->basePosition.y, 20.0f - 64.0f * c.dt, 1e-4f);
        EXPECT_FLOAT_EQ(p->basePosition.z, -5.0f);
        EXPECT_NEAR(p->position.x, p->basePosition.x + 16.0f * std::cos(phase), 1e-4f);
        EXPECT_FLOAT_EQ(p->position.y, p->basePosition.y);
        ASSERT_EQ(flake->skins.size(), 2u);
        EXPECT_EQ(p->pSkin, flake->skins[0]);
    }
}

// Leaving the box at the bottom puts the flake at the top with its x untouched by the wrap; the
// box follows the camera, and a camera jump of more than a box takes one wrap per frame.
TEST_F(WinterSnowTest, FlakesWrapAroundTheCameraBox) {
    WinterSnow snow(camera, 1.0f, 1.0f / 128.0f);
    WinterParticle* p = snow.getParticle(0);
    const struct {
        const char* name;
        V3 cameraAt;
        V3 start;
        V3 afterWrap; // before the drift of the tick
    } cases[] = {
        {"below", V3(0, 0, 0), V3(50, -301, 0), V3(50, 299, 0)},
        {"above", V3(0, 0, 0), V3(50, 301, 0), V3(50, -299, 0)},
        {"left", V3(0, 0, 0), V3(-401, 10, 0), V3(399, 10, 0)},
        {"right", V3(0, 0, 0), V3(401, 10, 0), V3(-399, 10, 0)},
        {"inside", V3(0, 0, 0), V3(400, -300, 0), V3(400, -300, 0)},
        {"box follows the camera", V3(1000, 0, 0), V3(500, 0, 0), V3(1300, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera->position = c.cameraAt;
        p->basePosition = c.start;
        snow.tick(0.0, 0.0);
        EXPECT_FLOAT_EQ(p->basePosition.x, c.afterWrap.x);
        EXPECT_FLOAT_EQ(p->basePosition.y, c.afterWrap.y);
    }
    // Three boxes away: one box per frame.
    camera->position = V3(0, 0, 0);
    p->basePosition = V3(0, -2100, 0);
    for (float expected : {-1500.0f, -900.0f, -300.0f, -300.0f}) {
        snow.tick(0.0, 0.0);
        EXPECT_FLOAT_EQ(p->basePosition.y, expected);
    }
}

} // namespace
