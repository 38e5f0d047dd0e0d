#pragma once
// One particle of a puff: flies from start to end on an ease-out curve while it plays the
// frames of its texture once, over 1 / rate seconds, then marks itself for deletion.
#include "engine/V3.h"
#include "render/Renderable.h"

class Texture;

class EffectPuffParticle : public Renderable {
public:
    EffectPuffParticle(float x, float y, float z, float dist, float angle, double rate, float scale, bool bAlign,
                       UColor colour, Texture* frames);
    ~EffectPuffParticle() override;

    void tick(double time, double dt) override;

    Texture* pFrames;
    V3 start;
    V3 end;
    double rate;
};
