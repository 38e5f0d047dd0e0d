#pragma once
// A text that rises (or drifts) at a constant velocity for duration seconds, fading out over
// the last quarter of a second, then deletes itself: scores and bonuses over the action.
#include "engine/V3.h"
#include "render/RenderableText.h"

class EffectRisingText : public RenderableText {
public:
    EffectRisingText(FontQuad* font, float x, float y, float z, const UString& text, UColor colour, float vx, float vy,
                     float vz, double duration);
    ~EffectRisingText() override;

    void tick(double time, double dt) override;

    V3 velocity; // units per second
};
