#pragma once
// One entry of the local high-score table: the best run of one level over all profiles.
// 56 bytes inside the settings block, stored byte for byte.
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little);

struct HighScoreEntry {
    enum { NAME_SIZE = 16, CHECK_SIZE = 16, MAX_RATING = 1000 };

    // A keyed digest of the entry (signed), byte 0 = 1 and the rest 0 (unsigned), or all 0
    // (cleared).
    uint8_t checkValue[CHECK_SIZE];
    // The profile that made the run, zero-terminated.
    char name[NAME_SIZE];
    // The level number, equal to the entry's index.
    int32_t level;
    int32_t points;
    // The run's total in tenths of a percent, 0 to 1000; the ranking key.
    int32_t rating;
    // Whole seconds.
    int32_t time;
    // Seconds since 1970.
    int64_t date;
};

static_assert(sizeof(HighScoreEntry) == 56);
static_assert(offsetof(HighScoreEntry, name) == 16);
static_assert(offsetof(HighScoreEntry, level) == 32);
static_assert(offsetof(HighScoreEntry, points) == 36);
static_assert(offsetof(HighScoreEntry, rating) == 40);
static_assert(offsetof(HighScoreEntry, time) == 44);
static_assert(offsetof(HighScoreEntry, date) == 48);
