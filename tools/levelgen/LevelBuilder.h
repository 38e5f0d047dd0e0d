#pragma once
// Builds one level from its description in an edit-mode server that holds a new level's default
// contents: the ground reshaped, the pig, the house and the first apple moved, the other apples
// made, and the controller's settings and playing area set, all through the operations the
// editor uses, so the saved level is what a designer would have saved.
#include <string>

#include "LevelDescriptions.h"

class GameController;

namespace levelgen {

// False with the reason in error when the description does not make a sound level (an apple
// or the pig inside the house, a point outside the ground, ...).
bool buildLevel(const LevelDescription& level, GameController* controller, std::string& error);

// The ground's top at x as the description gives it, with the pools of its liquids dug out.
float groundTop(const LevelDescription& level, float x);

// The world height a thing stands or hangs at: its own for an absolute thing, else the given
// height above the ground at its x.
float baseHeight(const LevelDescription& level, const Thing& t);

// The floor of a danger area: the lowest ground under it (a pool's dug floor).
float areaFloor(const LevelDescription& level, const Thing& area);

} // namespace levelgen
