/*
 * Turns a level number into its title, by offset from LEVELTITLE0, and into its file name, by
 * splitting it into a world of four levels and a place within that world.
 */
#include "language/LevelTexts.h"

#include "engine/Log.h"
#include "language/Language.h"

UString levelNumberToTitle(const Language& language, int32_t levelNumber) {
    QEL_ASSERT(levelNumber>=0 && levelNumber<NUMLEVELS);
    return language.getText(Language::StringsEnum(Language::LEVELTITLE0 + levelNumber));
}

UString levelNumberToTitle(int32_t levelNumber) { return levelNumberToTitle(*qel->language, levelNumber); }

UString levelNumberToFile(int32_t levelNumber) {
    static const char numbers[] = {'1', '2', '3', '9'};
    if (levelNumber < 0 || levelNumber >= NUMLEVELS)
        QEL_ERROR("Unhandled level number (%d)", levelNumber);
    // Level 5 gives b2 and level 31 gives h9.
    return formatString("./levels/%c%c.lev", 'a' + levelNumber / 4, numbers[levelNumber % 4]);
}
