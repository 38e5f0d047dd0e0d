/*
 * Resets or repairs one player's slot, leaving each level record to LevelStats and handling the
 * remaining fields here.
 */
#include "app/PlayerProfile.h"

#include "app/PlayerFiles.h"

void PlayerProfile::reset() {
    name[0] = 0;
    id = int32_t(randomBits32());
    for (LevelStats& level : levels)
        level.reset();
    total.reset();
    currentLevel = 0;
    // A new player can start the first level.
    levels[0].bUnlocked = 1;
}

int PlayerProfile::resetInvalidFields() {
    int reset = 0;
    // Not included in the returned count; it guarantees that reading the name stops inside the
    // array.
    name[NAME_SIZE - 1] = 0;
    for (LevelStats& level : levels)
        reset += level.resetInvalidFields();
    reset += total.resetInvalidFields();
    if (currentLevel < 0 || currentLevel >= LEVEL_COUNT) {
        currentLevel = 0;
        reset++;
    }
    return reset;
}
