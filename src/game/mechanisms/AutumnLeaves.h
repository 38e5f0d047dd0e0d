#pragma once
// Leaves falling over a camera's view: they drift down and to the left, sway sideways and turn through the frames of their picture once per sway.
#include "game/mechanisms/WeatherLayer.h"

class AutumnParticle;

class AutumnLeaves : public WeatherLayer {
public:
    // areaScale is the box's size in views (1.0: one view); density 1.0 makes 128 leaves. The
    // camera is not owned.
    AutumnLeaves(Camera* camera, float areaScale, float density);
    ~AutumnLeaves() override;

    AutumnParticle* getParticle(int index) const;

    static constexpr float VELOCITY_X = -32.0f;
    static constexpr float VELOCITY_Y = -64.0f;
    static constexpr float SWAY = 16.0f;
};
