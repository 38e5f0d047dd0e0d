#pragma once
// A puff that plays the "explosion" frames, each particle turned at random.
#include "fx/EffectPuff.h"

class EffectPuffFire : public EffectPuff {
public:
    EffectPuffFire(int count, float x, float y, float z, float distMin, float distMax, float angle, float spread,
                   double rateMin, double rateMax, float scaleMin, float scaleMax, UColor colour);
    ~EffectPuffFire() override;
};
