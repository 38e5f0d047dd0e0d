#pragma once
// An explosion's flash with sparks: a big flare at the point that shrinks to nothing in a
// quarter of a second, and count streaks flying out within an arc. Without a colour (all four
// bytes zero) the sparks are white and the flash orange. Deletes itself when the flash is over
// and the last spark is gone.
#include "engine/UColor.h"
#include "render/Renderable.h"

class EffectSpark : public Renderable {
public:
    EffectSpark(int count, float x, float y, float z, float distMin, float distMax, float angle, float spread,
                UColor colour, double rate, float flashScale);
    ~EffectSpark() override;

    void tick(double time, double dt) override;
    // The sparks first, the flash over them.
    void render() override;

    float flashScale;
};
