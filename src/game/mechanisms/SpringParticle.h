#pragma once
// One raindrop of a rain layer.
#include "game/mechanisms/WeatherParticle.h"

class SpringParticle : public WeatherParticle {
public:
    SpringParticle();
    ~SpringParticle() override;
};
