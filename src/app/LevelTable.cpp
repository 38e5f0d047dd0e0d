#include "app/LevelTable.h"

#include "engine/Log.h"

UString levelNumberToMusic(int32_t levelNumber) {
    // Only levels have music; a number past the last one is as wrong as a negative one.
    if (levelNumber < 0 || levelNumber >= NUMLEVELS)
        QEL_ERROR("Unhandled level number (%d)", levelNumber);
    if (levelNumber == 31)
        return "musicMenu";
    if (levelNumber == 19)
        return "musicNone";
    static const char* const byStage[] = {"musicGame1", "musicGame2", "musicGame3", "musicBonus"};
    return byStage[levelNumber % 4];
}

UString levelNumberToMinimap(int32_t levelNumber) { return formatString("minimap%02d", levelNumber); }

int32_t levelNameToNumber(const UString& name) {
    const UString file = "./levels/" + name + ".lev";
    for (int32_t n = 0; n < NUMLEVELS; ++n)
        if (levelNumberToFile(n) == file)
            return n;
    return -1;
}
