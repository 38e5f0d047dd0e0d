#pragma once
// One leaf of a leaf layer.
#include "game/mechanisms/WeatherParticle.h"

class AutumnParticle : public WeatherParticle {
public:
    AutumnParticle();
    ~AutumnParticle() override;
};
