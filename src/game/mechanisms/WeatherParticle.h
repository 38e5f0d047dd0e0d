#pragma once
// One particle of a weather layer (a raindrop, a leaf, a snowflake): a renderable that remembers
// its unswayed position and the phase of its sway and turn; the layer moves it.
#include "render/Renderable.h"

class WeatherParticle : public Renderable {
public:
    WeatherParticle();
    ~WeatherParticle() override;

    // Radians, in [0, 2 pi).
    float phase = 0.0f;
    // Where the particle is before the sideways sway is added; the layer wraps this point.
    V3 basePosition;
};
