/*
 * Sets up WeatherLayer as rain by handing it a picture, a motion and a factory.
 */
#include "game/mechanisms/SpringRain.h"

#include "game/mechanisms/SpringParticle.h"

namespace {
WeatherParticle* makeRaindrop() { return new SpringParticle(); }
} // namespace

SpringRain::SpringRain(Camera* camera, float areaScale, float density)
    : WeatherLayer(camera, areaScale, density, "rainDrop", Motion{VELOCITY_X, VELOCITY_Y, SWAY, FRAME_FIRST, false},
                   makeRaindrop) {}

SpringRain::~SpringRain() {}

// The cast relies on makeRaindrop being what creates the layer's particles.
SpringParticle* SpringRain::getParticle(int index) const { return static_cast<SpringParticle*>(getParticleAt(index)); }
