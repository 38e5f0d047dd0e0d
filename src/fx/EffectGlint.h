#pragma once
// A glint: count small stars thrown out from one point within an arc, spinning and shrinking
// away. The emitter deletes itself once its last star is gone.
#include "engine/UColor.h"
#include "object/QelBase.h"

class EffectGlint : public QelBase {
public:
    EffectGlint(int count, float x, float y, float z, float distMin, float distMax, float angle, float spread,
                UColor colour, double rate);
    ~EffectGlint() override;

    void tick(double time, double dt) override;
};
