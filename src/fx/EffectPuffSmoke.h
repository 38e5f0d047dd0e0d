#pragma once
// A puff that plays the "smoke" frames, each particle turned at random.
#include "fx/EffectPuff.h"

class EffectPuffSmoke : public EffectPuff {
public:
    EffectPuffSmoke(int count, float x, float y, float z, float distMin, float distMax, float angle, float spread,
                    double rateMin, double rateMax, float scaleMin, float scaleMax, UColor colour);
    ~EffectPuffSmoke() override;
};
