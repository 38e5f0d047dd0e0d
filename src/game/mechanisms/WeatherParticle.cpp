#include "game/mechanisms/WeatherParticle.h"

WeatherParticle::WeatherParticle() {}

WeatherParticle::~WeatherParticle() {}
