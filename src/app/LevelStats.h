#pragma once
// The results of one level: the running attempt kept by the level controller, the best of all
// runs kept per level in every player profile, and a profile's summary of all levels. The total
// is a rating from 0 to 1000 (tenths of a percent, 1000 a perfect level) built from six part
// scores; it is also the ranking key of the high-score table.
//
// The record is stored byte for byte inside the profile file, 144 bytes, little-endian, with
// its doubles at offsets 8, 16 and 116. Profiles place it at offsets that are not multiples of
// eight, so the record is packed (alignment 1); its offsets are checked below.
#include <bit>
#include <cstddef>
#include <cstdint>

// The player files are these records byte for byte, and they are little-endian.
static_assert(std::endian::native == std::endian::little);

class __attribute__((packed)) LevelStats {
public:
    // Indices of bFullMarks: one byte per part, and the total (set when it is 1000).
    enum FullMarks {
        FULL_TIME,
        FULL_APPLES,
        FULL_BONUS_APPLES,
        FULL_SWEETS,
        FULL_SECRETS,
        FULL_LIVES,
        FULL_APPLES_LOST,
        FULL_TOTAL,
        FULL_MARKS_COUNT
    };
    // Indices of bNewRecord: set by mergeBest for every value the run improved.
    enum NewRecord {
        RECORD_SCORE,
        RECORD_TIME,
        RECORD_APPLES,
        RECORD_BONUS_APPLES,
        RECORD_SWEETS,
        RECORD_SECRETS,
        RECORD_LIVES,
        RECORD_APPLES_LOST,
        NEW_RECORD_COUNT
    };
    enum { MAX_TOTAL = 1000 };

    LevelStats() { reset(); }

    // Every counter, part score, flag and profile field to 0; bFirst to 1.
    void reset();
    // Adds points to the score; a sum below 0 leaves 0.
    void addScore(int32_t points);
    // An apple brought home: a required one while some are missing, else a bonus one (never
    // more than the level has).
    void addApple();
    // The six part scores, applesLostPart, the total and the full-marks flags from the counters.
    void computeScores();
    // On a profile record: keeps the better of each value of the stored record and the run,
    // flags what the run improved, then recomputes the scores.
    void mergeBest(const LevelStats& run);
    // On a profile's summary record (after a reset): adds one level record in.
    void accumulate(const LevelStats& level);
    // For a record read from a file: every field outside its range (a flag other than 0 or 1,
    // a negative counter, a time that is negative or not a number, a part score or total
    // outside 0..1000) takes its reset value; the others stay. Returns how many were reset.
    int resetInvalidFields();

    uint8_t bBonusLevel;
    uint8_t padding1[3];
    int32_t score;
    double time;
    double parTime;
    int32_t applesTotal;
    int32_t applesGot;
    int32_t bonusApplesTotal;
    int32_t bonusApplesGot;
    int32_t sweetsTotal;
    int32_t sweetsGot;
    int32_t secretsTotal;
    int32_t secretsFound;
    int32_t livesLost;
    int32_t applesLost;
    int32_t timePart;
    int32_t applesPart;
    int32_t bonusApplesPart;
    int32_t sweetsPart;
    int32_t secretsPart;
    int32_t livesPart;
    // Stored, but neither part of the total nor shown.
    int32_t applesLostPart;
    int32_t totalScore;
    uint8_t bFullMarks[FULL_MARKS_COUNT];
    uint8_t bNewRecord[NEW_RECORD_COUNT];
    // Kept in profile records by the level-selection map.
    int32_t attempts;
    double timePlayed;
    int32_t livesLostTotal;
    int32_t applesLostTotal;
    uint8_t bCompleted;
    uint8_t bUnlocked;
    uint8_t padding2[2];
    // The run's average frame rate; a profile record keeps the lowest.
    int32_t averageFps;
    // No run has been merged or accumulated since the reset.
    uint8_t bFirst;
    uint8_t padding3[3];
};

static_assert(sizeof(LevelStats) == 144);
static_assert(alignof(LevelStats) == 1);
static_assert(offsetof(LevelStats, score) == 4);
static_assert(offsetof(LevelStats, time) == 8);
static_assert(offsetof(LevelStats, parTime) == 16);
static_assert(offsetof(LevelStats, applesTotal) == 24);
static_assert(offsetof(LevelStats, applesLost) == 60);
static_assert(offsetof(LevelStats, timePart) == 64);
static_assert(offsetof(LevelStats, applesLostPart) == 88);
static_assert(offsetof(LevelStats, totalScore) == 92);
static_assert(offsetof(LevelStats, bFullMarks) == 96);
static_assert(offsetof(LevelStats, bNewRecord) == 104);
static_assert(offsetof(LevelStats, attempts) == 112);
static_assert(offsetof(LevelStats, timePlayed) == 116);
static_assert(offsetof(LevelStats, livesLostTotal) == 124);
static_assert(offsetof(LevelStats, applesLostTotal) == 128);
static_assert(offsetof(LevelStats, bCompleted) == 132);
static_assert(offsetof(LevelStats, bUnlocked) == 133);
static_assert(offsetof(LevelStats, averageFps) == 136);
static_assert(offsetof(LevelStats, bFirst) == 140);
