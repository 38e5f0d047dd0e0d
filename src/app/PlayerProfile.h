#pragma once
// One player's slot in the profile block: a name, a random id, the best results of every level
// and their summary. 4776 bytes, stored byte for byte inside the ".pro" file.
#include <cstddef>
#include <cstdint>

#include "app/LevelStats.h"

struct PlayerProfile {
    enum { NAME_SIZE = 16, LEVEL_COUNT = 32 };

    // Empties the slot's name and starts a new player: a fresh random id, every level record
    // reset, the first level unlocked and the map's cursor on it.
    void reset();
    // For a slot read from a file: forces the name's last byte to 0, and puts every field
    // outside its range back (level records field by field, the cursor to level 0). Returns
    // how many fields were put back.
    int resetInvalidFields();

    // Zero-terminated; the slot is free when the first byte is 0.
    char name[NAME_SIZE];
    int32_t id;
    LevelStats levels[LEVEL_COUNT];
    // The summary of all levels, rebuilt by the level-selection map after a won level.
    LevelStats total;
    // The level the level-selection map's cursor stands on, 0 to 31.
    int32_t currentLevel;
};

static_assert(sizeof(PlayerProfile) == 4776);
static_assert(offsetof(PlayerProfile, id) == 16);
static_assert(offsetof(PlayerProfile, levels) == 20);
static_assert(offsetof(PlayerProfile, total) == 4628);
static_assert(offsetof(PlayerProfile, currentLevel) == 4772);
