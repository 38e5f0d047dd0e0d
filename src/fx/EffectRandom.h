#pragma once
// Random variation of the effects. It comes from the C library's generator, never from the
// shared generator of the replication layer: effects are local decoration, and drawing from
// the shared one would put peers out of step.
class QelBase;

// A fraction 0 <= u < 1 from rand().
float effectRandom();

// One particle's direction and distance within an arc of spread radians around angle (spread
// of 2π or more: every direction). Towards the edges of a partial arc particles travel less
// far, so the fan has a rounded front. Draws two fractions.
struct EffectEmission {
    float angle;
    float dist;
};
EffectEmission drawEmission(float angle, float spread, float distMin, float distMax);

// Loads a resource that the effects cannot do without; a missing one is fatal.
QelBase* findEffectResource(const char* name);
