#pragma once
// Rain over a camera's view: raindrops that fall steeply to the left, without sway, always showing the first frame of their picture.
#include "game/mechanisms/WeatherLayer.h"

class SpringParticle;

class SpringRain : public WeatherLayer {
public:
    // areaScale is the box's size in views (1.0: one view); density 1.0 makes 128 raindrops. The
    // camera is not owned.
    SpringRain(Camera* camera, float areaScale, float density);
    ~SpringRain() override;

    SpringParticle* getParticle(int index) const;

    static constexpr float VELOCITY_X = -64.0f;
    static constexpr float VELOCITY_Y = -256.0f;
    static constexpr float SWAY = 0.0f;
};
