#pragma once
// One snowflake of a snowfall layer.
#include "game/mechanisms/WeatherParticle.h"

class WinterParticle : public WeatherParticle {
public:
    WinterParticle();
    ~WinterParticle() override;
};
