#pragma once
// One spark: a streak whose head flies out from the origin on an ease-out curve while its tail
// follows a quarter later and travels a quarter further, so the streak stretches, then shrinks
// and vanishes when the tail catches up.
#include "engine/V3.h"
#include "render/Renderable.h"

class Skin;

class EffectSparkParticle : public Renderable {
public:
    EffectSparkParticle(Skin* skin, float x, float y, float z, float dist, float angle, UColor colour, double rate);
    ~EffectSparkParticle() override;

    void tick(double time, double dt) override;

    V3 origin;
    float angle;
    float dist;
    double rate;
    V3 direction;
};
