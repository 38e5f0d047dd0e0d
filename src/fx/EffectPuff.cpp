/*
 * Creates its particles as children in the constructor and afterwards only watches the child list;
 * with a count of 0 or less it marks itself for deletion at its first tick.
 */
#include "fx/EffectPuff.h"

#include "fx/EffectPuffParticle.h"
#include "fx/EffectRandom.h"

EffectPuff::EffectPuff(int count, float x, float y, float z, float distMin, float distMax, float angle, float spread,
                       double rateMin, double rateMax, float scaleMin, float scaleMax, bool bAlign, UColor colour,
                       Texture* frames) {
    for (int i = 0; i < count; ++i) {
        EffectEmission e = drawEmission(angle, spread, distMin, distMax);
        // Rate 1..3 with a fraction of 0.5 gives 2, a life of half a second.
        float rate = static_cast<float>(rateMin) + randomFraction() * static_cast<float>(rateMax - rateMin);
        float scale = scaleMin + randomFraction() * (scaleMax - scaleMin);
        add(new EffectPuffParticle(x, y, z, e.dist, e.angle, rate, scale, bAlign, colour, frames));
    }
}

EffectPuff::~EffectPuff() = default;

void EffectPuff::tick(double time, double dt) {
    QelBase::tick(time, dt);
    if (!firstChild)
        pendingDelete = 1;
}
