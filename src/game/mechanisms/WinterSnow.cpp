/*
 * Sets up the shared weather layer for snow by handing it a picture, a motion record and a
 * factory.
 */
#include "game/mechanisms/WinterSnow.h"

#include "game/mechanisms/WinterParticle.h"

namespace {
WeatherParticle* makeSnowflake() { return new WinterParticle(); }
} // namespace

WinterSnow::WinterSnow(Camera* camera, float areaScale, float density)
    : WeatherLayer(camera, areaScale, density, "snowFlake",
                   Motion{VELOCITY_X, VELOCITY_Y, SWAY, FRAME_QUARTER_TURN, true}, makeSnowflake) {}

WinterSnow::~WinterSnow() {}

// The cast holds because makeSnowflake fills the whole pool; the index must lie below getCount().
WinterParticle* WinterSnow::getParticle(int index) const { return static_cast<WinterParticle*>(getParticleAt(index)); }
