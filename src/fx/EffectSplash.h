#pragma once
// A splash: the "splash" frames thrown out along their directions, optionally over a ring of
// "splashCircular" drawn below them.
#include "fx/EffectPuff.h"

class EffectSplash : public EffectPuff {
public:
    EffectSplash(int count, float x, float y, float z, float distMin, float distMax, float angle, float spread,
                 double rateMin, double rateMax, float scaleMin, float scaleMax, UColor colour, bool bCircular);
    ~EffectSplash() override;
};
