/*
 * Adds nothing to WeatherParticle except a distinct type for raindrops.
 */
#include "game/mechanisms/SpringParticle.h"

SpringParticle::SpringParticle() {}

SpringParticle::~SpringParticle() {}
