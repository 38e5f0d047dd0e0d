/*
 * Adds no state or behaviour of its own to the weather particle.
 */
#include "game/mechanisms/WinterParticle.h"

WinterParticle::WinterParticle() {}

WinterParticle::~WinterParticle() {}
