#pragma once
// One snowflake of a snowfall layer: a renderable that remembers its unswayed position and the
// phase of its sway and turn; the layer moves it.
#include "render/Renderable.h"

class WinterParticle : public Renderable {
public:
    WinterParticle();
    ~WinterParticle() override;

    // Radians, in [0, 2 pi).
    float phase = 0.0f;
    // Where the flake is before the sideways sway is added; the layer wraps this point.
    V3 basePosition;
};
