#pragma once
// The texts and files that belong to a level number, 0 to NUMLEVELS - 1.
#include <cstdint>

#include "engine/UString.h"

enum { NUMLEVELS = 32 };
// The last level, 31: the pig wears the chef's hat there, and its completion ends the game.
inline constexpr int LAST_LEVEL = NUMLEVELS - 1;

class Language;

// The level's title in the current language; a number outside the levels is fatal.
UString levelNumberToTitle(int32_t levelNumber);
UString levelNumberToTitle(const Language& language, int32_t levelNumber);
// "./levels/" + world letter a to h + 1, 2, 3 or 9 + ".lev"; a number outside the levels is fatal.
UString levelNumberToFile(int32_t levelNumber);
