#include "game/pig/Pig.h"

Pig::Pig() = default;

Pig::~Pig() = default;
