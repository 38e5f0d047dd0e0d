#pragma once
// The level table: the 32 levels in the order of the valley map. Level n belongs to world
// 'a' + n / 4 and is its stage 1, 2, 3 or 9 (the world's bonus level) for n % 4 = 0 to 3.
// The level's file and title come from the language library (language/LevelTexts.h, which
// also defines NUMLEVELS); its music and minimap resources are named here.
#include <cstdint>

#include "engine/UString.h"
#include "language/LevelTexts.h"

// The music resource of a level: "musicMenu" for the last level, "musicNone" for level 19,
// else "musicGame1", "musicGame2", "musicGame3" or "musicBonus" by stage. A number outside the
// levels is fatal.
UString levelNumberToMusic(int32_t levelNumber);
// The level's minimap resource, "minimap%02d".
UString levelNumberToMinimap(int32_t levelNumber);
// The number of the level whose file is "./levels/" + name + ".lev" in the table, or -1 when
// no level of the table has that name.
int32_t levelNameToNumber(const UString& name);
