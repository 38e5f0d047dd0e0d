/*
 * Moves, spins and shrinks one star, with tickParticle supplying the progress t and deciding
 * whether the tick goes on.
 */
#include "fx/EffectGlintParticle.h"

#include <cmath>

#include "fx/EffectRandom.h"
#include "object/Resources.h"
#include "render/Skin.h"

EffectGlintParticle::EffectGlintParticle(float x, float y, float z, float dist, float angle, UColor colour,
                                         double rate_)
    : start(x, y, z), end(effectEndPoint(x, y, z, angle, dist)), rate(rate_), spin(randomFraction() * 6.2831853f) {
    bSkipVisibility = true;
    color = colour;
    V3 turn(0.0f, 0.0f, spin);
    V3 size(1.5f, 1.5f, 1.0f);
    set(findResource<Skin>("glint:0"), &start, &turn, &size);
}

EffectGlintParticle::~EffectGlintParticle() = default;

void EffectGlintParticle::tick(double time, double dt) {
    float t;
    if (!tickParticle(this, time, dt, rate, &t))
        return;
    // The steps add up to about 4 radians over the star's 1 / rate seconds.
    spin = static_cast<float>(spin + rate * dt * 4.0);
    // Shrinks slowly at first: t = 0.5 still leaves 1.125, and t = 1 leaves 0.
    float s = 1.5f - 1.5f * t * t;
    V3 at(start, end, t, EASE_SLOW_END);
    V3 turn(0.0f, 0.0f, spin);
    V3 size(s, s, 1.0f);
    set(nullptr, &at, &turn, &size);
}
