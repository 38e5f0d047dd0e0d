/*
 * Fixes both ends of the flight in the constructor, then derives position and frame in each tick
 * from the single parameter t of tickParticle, so the two finish together.
 */
#include "fx/EffectPuffParticle.h"

#include <algorithm>
#include <cmath>

#include "engine/Angles.h"
#include "fx/EffectRandom.h"
#include "render/Texture.h"

EffectPuffParticle::EffectPuffParticle(float x, float y, float z, float dist, float angle, double rate_, float s,
                                       bool bAlign, UColor colour, Texture* frames)
    : pFrames(frames), start(x, y, z), end(effectEndPoint(x, y, z, angle, dist)), rate(rate_) {
    bSkipVisibility = true;
    color = colour;
    V3 turn(0.0f, 0.0f, bAlign ? angle : randomFraction() * TWO_PI);
    V3 size(s, s, 1.0f);
    set(frames->skins.empty() ? nullptr : frames->skins[0], &start, &turn, &size);
}

EffectPuffParticle::~EffectPuffParticle() = default;

void EffectPuffParticle::tick(double time, double dt) {
    float t;
    if (!tickParticle(this, time, dt, rate, &t))
        return;
    V3 at(start, end, t, EASE_SLOW_END);
    int n = static_cast<int>(pFrames->skins.size());
    // Truncates: with 5 frames t = 0.5 shows frame 2, and frame 4 appears only at t = 1. The lower
    // limit keeps the index from going negative.
    int frame = static_cast<int>(std::max(t * static_cast<float>(n - 1), 0.0f));
    set(n > 0 ? pFrames->skins[frame] : nullptr, &at, nullptr, nullptr);
}
