/*
 * Draws a particle's direction and reach for the emitters, and turns its age into the flight
 * parameter for the particles.
 */
#include "fx/EffectRandom.h"

#include <cmath>

#include "engine/Angles.h"
#include "object/QelBase.h"

EffectEmission drawEmission(float angle, float spread, float distMin, float distMax) {
    // A fraction of 0 gives -1, one edge of the arc, and 0.5 gives 0, its middle. The distance
    // below uses the same a.
    float a = 2.0f * randomFraction() - 1.0f;
    EffectEmission e;
    e.angle = angle + 0.5f * spread * a;
    e.dist = distMin + randomFraction() * (distMax - distMin);
    if (spread < TWO_PI_D)
        e.dist = static_cast<float>(e.dist * std::cos(a * HALF_PI_D));
    return e;
}

V3 effectEndPoint(float x, float y, float z, float angle, float dist) {
    return V3(x + std::cos(angle) * dist, y + std::sin(angle) * dist, z);
}

bool tickParticle(QelBase* particle, double time, double dt, double rate, float* t) {
    // The qualified call skips virtual dispatch; a virtual one would re-enter the particle's own
    // tick, which calls this function.
    particle->QelBase::tick(time, dt);
    *t = static_cast<float>(particle->timeInState * rate);
    if (*t > 1.0f) {
        particle->pendingDelete = 1;
        return false;
    }
    return true;
}
