/*
 * Defines a leaf particle that adds no state to its base.
 */
#include "game/mechanisms/AutumnParticle.h"

AutumnParticle::AutumnParticle() {}

AutumnParticle::~AutumnParticle() {}
