#pragma once
// What the particle effects share: the emission of a particle and its flight parameter.
//
// Their random variation is cosmetic (engine/Random.h): effects are local decoration, and
// drawing from the replication layer's shared generator, or a level's, would put peers out of
// step or move the level's course.
#include "engine/Random.h"
#include "engine/V3.h"

class QelBase;

// One particle's direction and distance within an arc of spread radians around angle (spread
// of 2π or more: every direction). Towards the edges of a partial arc particles travel less
// far, so the fan has a rounded front. Draws two fractions.
struct EffectEmission {
    float angle;
    float dist;
};
EffectEmission drawEmission(float angle, float spread, float distMin, float distMax);

// Where a particle thrown from (x, y, z) at angle over dist comes to rest.
V3 effectEndPoint(float x, float y, float z, float angle, float dist);

// The common start of a particle's tick: the object's own tick, then its curve parameter
// t = seconds alive × rate. Past t = 1 the particle marks itself for deletion and false is
// returned.
bool tickParticle(QelBase* particle, double time, double dt, double rate, float* t);
