/*
 * Lets EffectPuff throw the drops and may add one more particle as a ring, which is a child like
 * the drops and so also holds back the emitter's deletion.
 */
#include "fx/EffectSplash.h"

#include "engine/Angles.h"
#include "fx/EffectPuffParticle.h"
#include "fx/EffectRandom.h"
#include "object/Resources.h"
#include "render/Texture.h"

EffectSplash::EffectSplash(int count, float x, float y, float z, float distMin, float distMax, float angle,
                           float spread, double rateMin, double rateMax, float scaleMin, float scaleMax, UColor colour,
                           bool bCircular)
    : EffectPuff(count, x, y, z, distMin, distMax, angle, spread, rateMin, rateMax, scaleMin, scaleMax, true, colour,
                 findResource<Texture>("splash")) {
    // The ring has distance 0, so its start and end coincide. It takes rateMin, the slowest rate
    // of the drops, and so lasts as long as a drop can: half a second at a rate of 2.
    if (!bCircular)
        return;
    // The ring stays where it starts and lies below the drops: first in the drawing order.
    addFirst(new EffectPuffParticle(x, y, z, 0.0f, angle - HALF_PI, rateMin, scaleMax, true, colour,
                                    findResource<Texture>("splashCircular")));
}

EffectSplash::~EffectSplash() = default;
