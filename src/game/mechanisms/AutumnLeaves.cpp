/*
 * Configures the weather layer base with the leaf picture, fixed motion values and a factory for
 * its particles.
 */
#include "game/mechanisms/AutumnLeaves.h"

#include "game/mechanisms/AutumnParticle.h"

namespace {
WeatherParticle* makeLeaf() { return new AutumnParticle(); }
} // namespace

AutumnLeaves::AutumnLeaves(Camera* camera, float areaScale, float density)
    : WeatherLayer(camera, areaScale, density, "autumnLeaf",
                   Motion{VELOCITY_X, VELOCITY_Y, SWAY, FRAME_FULL_TURN, true}, makeLeaf) {}

AutumnLeaves::~AutumnLeaves() {}

// The unchecked cast relies on makeLeaf creating AutumnParticle objects.
AutumnParticle* AutumnLeaves::getParticle(int index) const {
    return static_cast<AutumnParticle*>(getParticleAt(index));
}
