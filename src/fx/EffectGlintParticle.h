#pragma once
// One star of a glint: starts at 1.5 times its size and shrinks to nothing while it flies out
// on an ease-out curve and spins, over 1 / rate seconds.
#include "engine/V3.h"
#include "render/Renderable.h"

class EffectGlintParticle : public Renderable {
public:
    EffectGlintParticle(float x, float y, float z, float dist, float angle, UColor colour, double rate);
    ~EffectGlintParticle() override;

    void tick(double time, double dt) override;

    V3 start;
    V3 end;
    double rate;
    float spin; // radians
};
