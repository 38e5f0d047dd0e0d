#pragma once
// A puff: count animated particles thrown out at once from one point within an arc, each
// flying to its own end point and playing the frames of a texture on the way. The emitter
// deletes itself once its last particle is gone.
#include "engine/UColor.h"
#include "object/QelBase.h"

class Texture;

class EffectPuff : public QelBase {
public:
    // Particle i gets a direction within spread around angle, a distance distMin..distMax, a
    // rate rateMin..rateMax (its life is 1 / rate seconds) and a scale scaleMin..scaleMax. bAlign
    // turns each particle along its direction instead of at random.
    EffectPuff(int count, float x, float y, float z, float distMin, float distMax, float angle, float spread,
               double rateMin, double rateMax, float scaleMin, float scaleMax, bool bAlign, UColor colour,
               Texture* frames);
    ~EffectPuff() override;

    void tick(double time, double dt) override;
};
