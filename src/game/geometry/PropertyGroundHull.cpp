/*
 * Leaves it to the level check whether the switch may change.
 */
#include "game/geometry/PropertyGroundHull.h"

#include "game/world/LevelCheck.h"

UString PropertyGroundHull::refusal(bool value) const { return LevelCheck::groundHullFault(hull, value); }
