// The three weather layers: how many particles a density gives (held to the largest density a
// level may ask for), which layer a level gets for its season and detail setting, and how rain
// and leaves move and which frame of their picture they show. The wrapping around the camera's
// box is shared by all three and tested with the snow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "ScreenTest.h"
#include "app/Global.h"
#include "engine/Angles.h"
#include "game/mechanisms/AutumnLeaves.h"
#include "game/mechanisms/AutumnParticle.h"
#include "game/mechanisms/SpringParticle.h"
#include "game/mechanisms/SpringRain.h"
#include "game/mechanisms/WinterSnow.h"
#include "render/Texture.h"
#include "scene/Camera.h"

namespace {

class WeatherLayerTest : public u3test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        rain = addTexture("./gfx/raindrop.tga", 0, "rainDrop");
        leaf = addTexture("./gfx/autumnLeaf.tga", 0, "autumnLeaf");
        addTexture("./gfx/snowflake3d.tga", 0, "snowFlake");
        camera = new Camera();
        std::srand(11);
    }
    void TearDown() override {
        delete camera;
        ScreenTest::TearDown();
    }
    Texture* rain = nullptr;
    Texture* leaf = nullptr;
    Camera* camera = nullptr;
};

// The density comes from the level file: 128 particles per unit, never more than for a density
// of 4, and none for a density that is not above 0 or not a number.
TEST_F(WeatherLayerTest, DensityIsHeldToFourBeforeItSizesTheParticles) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float density;
        int count;
    } cases[] = {
        {0.5f, 64},  {1.0f, 128},   {4.0f, 512},
        {4.5f, 512}, {1.0e9f, 512}, {inf, 512},
        {-1.0f, 0},  {-inf, 0},     {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.density);
        EXPECT_EQ(SpringRain(camera, 1.0f, c.density).getCount(), c.count);
        EXPECT_EQ(AutumnLeaves(camera, 1.0f, c.density).getCount(), c.count);
        EXPECT_EQ(WinterSnow(camera, 1.0f, c.density).getCount(), c.count);
    }
}

// A level gets rain in spring, leaves in autumn and snow in winter, only at the High detail
// setting and with a weather intensity that makes at least one particle; summer and unknown
// seasons get none.
TEST_F(WeatherLayerTest, LevelWeatherBySeasonDetailAndIntensity) {
    enum Kind { NONE, RAIN, LEAVES, SNOW };
    const struct {
        int season;
        int detail;
        float density;
        Kind kind;
    } cases[] = {
        {0, 1, 1.0f, RAIN},   {2, 1, 1.0f, LEAVES}, {3, 1, 0.5f, SNOW},  {1, 1, 1.0f, NONE},
        {0, 0, 1.0f, NONE},   {3, 0, 2.0f, NONE},   {0, 1, 0.0f, NONE},  {2, 1, -1.0f, NONE},
        {3, 1, 0.005f, NONE}, {4, 1, 1.0f, NONE},   {-1, 1, 1.0f, NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "season " << c.season << " detail " << c.detail << " density " << c.density);
        global->hst.detail = c.detail;
        std::unique_ptr<WeatherLayer> layer(WeatherLayer::forLevel(c.season, camera, 1.0f, c.density));
        switch (c.kind) {
        case NONE: EXPECT_EQ(layer, nullptr); break;
        case RAIN: EXPECT_NE(dynamic_cast<SpringRain*>(layer.get()), nullptr); break;
        case LEAVES: EXPECT_NE(dynamic_cast<AutumnLeaves*>(layer.get()), nullptr); break;
        case SNOW: EXPECT_NE(dynamic_cast<WinterSnow*>(layer.get()), nullptr); break;
        }
        if (layer) {
            EXPECT_EQ(layer->getCount(), static_cast<int>(c.density * 128));
        }
    }
}

// Raindrops start upright with the drop's first frame; leaves start turned by at most an
// eighth of a turn either way. Both start inside the box, half size, always drawn.
TEST_F(WeatherLayerTest, RaindropsStartUprightAndLeavesTurned) {
    SpringRain drops(camera, 1.0f, 1.0f);
    AutumnLeaves leaves(camera, 1.0f, 1.0f);
    bool anyTurned = false;
    for (int i = 0; i < 128; ++i) {
        SpringParticle* d = drops.getParticle(i);
        AutumnParticle* l = leaves.getParticle(i);
        EXPECT_EQ(d->rotation.z, 0.0f);
        EXPECT_EQ(d->pSkin, rain->skins[0]);
        EXPECT_GE(l->rotation.z, -PI / 4);
        EXPECT_LT(l->rotation.z, PI / 4);
        anyTurned = anyTurned || l->rotation.z != 0.0f;
        for (WeatherParticle* p : {static_cast<WeatherParticle*>(d), static_cast<WeatherParticle*>(l)}) {
            EXPECT_GE(p->basePosition.x, -400.0f);
            EXPECT_LT(p->basePosition.x, 400.0f);
            EXPECT_GE(p->basePosition.y, -300.0f);
            EXPECT_LT(p->basePosition.y, 300.0f);
            EXPECT_FLOAT_EQ(p->scale.x, 0.5f);
            EXPECT_TRUE(p->bSkipVisibility);
        }
    }
    EXPECT_TRUE(anyTurned);
}

// Rain falls (-64, -256) per second without sway and keeps frame 0. Leaves drift (-32, -64),
// sway 16 units with the phase (2 radians a second) and pass once through their four frames
// per turn of the phase: frame = truncation of 3 x phase / 2 pi.
TEST_F(WeatherLayerTest, RainAndLeavesMoveAndChooseTheirFrames) {
    SpringRain drops(camera, 1.0f, 1.0f / 128.0f);
    AutumnLeaves leaves(camera, 1.0f, 1.0f / 128.0f);
    ASSERT_EQ(leaf->skins.size(), 4u);
    const struct {
        float phase;
        float dt;
        int leafFrame;
    } cases[] = {
        {0.0f, 0.1f, 0}, // phase 0.2
        {2.0f, 0.1f, 1}, // 2.2: a third of a turn and more
        {4.3f, 0.0f, 2}, // just past two thirds
        {6.0f, 0.1f, 2}, // 6.2: not yet a full turn
        {2 * PI - 0.1f, 0.1f, 0}, // wraps to 0.1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        for (WeatherLayer* layer : {static_cast<WeatherLayer*>(&drops), static_cast<WeatherLayer*>(&leaves)}) {
            WeatherParticle* p = layer->getParticleAt(0);
            p->phase = c.phase;
            p->basePosition = V3(10.0f, 20.0f, -5.0f);
            layer->tick(0.0, c.dt);
            EXPECT_NEAR(p->phase, std::fmod(c.phase + 2.0f * c.dt, 2 * PI), 1e-5f);
            EXPECT_FLOAT_EQ(p->basePosition.z, -5.0f);
        }
        SpringParticle* d = drops.getParticle(0);
        EXPECT_NEAR(d->basePosition.x, 10.0f - 64.0f * c.dt, 1e-4f);
        EXPECT_NEAR(d->basePosition.y, 20.0f - 256.0f * c.dt, 1e-4f);
        EXPECT_EQ(d->position, d->basePosition);
        EXPECT_EQ(d->pSkin, rain->skins[0]);

        AutumnParticle* l = leaves.getParticle(0);
        EXPECT_NEAR(l->basePosition.x, 10.0f - 32.0f * c.dt, 1e-4f);
        EXPECT_NEAR(l->basePosition.y, 20.0f - 64.0f * c.dt, 1e-4f);
        EXPECT_NEAR(l->position.x, l->basePosition.x + 16.0f * std::cos(l->phase), 1e-4f);
        EXPECT_FLOAT_EQ(l->position.y, l->basePosition.y);
        EXPECT_EQ(l->pSkin, leaf->skins[c.leafFrame]);
    }
}

// A particle works out only the translation of its matrix each frame and keeps the rest while
// its turn and scale stay: its matrix is the general transform's all the same, through turns,
// new scales and frames (skins with another origin), and a particle given more than a turn
// about z and a scale takes the general path.
TEST_F(WeatherLayerTest, AParticlesMatrixIsTheGeneralTransform) {
    AutumnLeaves leaves(camera, 1.0f, 8.0f / 128.0f);
    auto expectGeneral = [](WeatherParticle* p) {
        p->calcXform();
        const Matrix general = p->fullTransform();
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(p->xform.m[i], general.m[i]) << "element " << i;
    };
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        leaves.tick(0.0, 0.1);
        for (int i = 0; i < leaves.getCount(); ++i) {
            WeatherParticle* p = leaves.getParticleAt(i);
            if (frame == 10)
                p->rotation.z += 0.3f;
            if (frame == 20)
                p->scale = V3(0.75f, 0.25f, 1.0f);
            if (frame == 30 && i % 2 == 0)
                p->postScale = V3(2.0f, 1.0f, 1.0f);
            if (frame == 35 && i % 2 == 0)
                p->rotation.x = 0.5f;
            expectGeneral(p);
        }
    }
}

} // namespace
