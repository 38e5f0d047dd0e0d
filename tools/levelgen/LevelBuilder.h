#pragma once
// Builds one level from its description in an edit-mode server that holds a new level's default
// contents: the ground reshaped, the pig, the house and the first apple moved, the other apples
// made, the things made by the makers of their families (ThingFamilies.h), and the controller's
// settings and playing area set, all through the operations the editor uses, so the saved level
// is what a designer would have saved. Whether the level keeps the level rules is validate's to
// say (LevelRules.h).
#include <string>

#include "LevelDescriptions.h"

class GameController;

namespace levelgen {

// How high the house is set above the ground (its outline rests there).
constexpr float HOUSE_ABOVE = 45.0f;

// False with the reason in error when the level cannot be made (a new level without its
// terrain, pig or house; a thing that cannot be made where it stands; a switch that names an id
// no thing carries).
bool buildLevel(const LevelDescription& level, GameController* controller, std::string& error);

} // namespace levelgen
