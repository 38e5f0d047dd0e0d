#pragma once
// Snow falling over a camera's view: flakes that drift down and to the left and sway sideways; the flake's frame follows each quarter of its sway.
#include "game/mechanisms/WeatherLayer.h"

class WinterParticle;

class WinterSnow : public WeatherLayer {
public:
    // areaScale is the box's size in views (1.0: one view); density 1.0 makes 128 flakes. The
    // camera is not owned.
    WinterSnow(Camera* camera, float areaScale, float density);
    ~WinterSnow() override;

    WinterParticle* getParticle(int index) const;

    static constexpr float VELOCITY_X = -32.0f;
    static constexpr float VELOCITY_Y = -64.0f;
    static constexpr float SWAY = 16.0f;
};
