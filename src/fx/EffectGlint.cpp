/*
 * Draws a random angle and distance for each star, adds the stars as children, then waits for them
 * to go.
 */
#include "fx/EffectGlint.h"

#include "fx/EffectGlintParticle.h"
#include "fx/EffectRandom.h"

EffectGlint::EffectGlint(int count, float x, float y, float z, float distMin, float distMax, float angle, float spread,
                         UColor colour, double rate) {
    for (int i = 0; i < count; ++i) {
        EffectEmission e = drawEmission(angle, spread, distMin, distMax);
        add(new EffectGlintParticle(x, y, z, e.dist, e.angle, colour, rate));
    }
}

EffectGlint::~EffectGlint() = default;

void EffectGlint::tick(double time, double dt) {
    QelBase::tick(time, dt);
    // With a count of 0 this already holds on the first tick.
    if (!firstChild)
        pendingDelete = 1;
}
