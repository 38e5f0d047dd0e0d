/*
 * Keeps one constant table with a row for each part of a level's rating, and answers questions
 * about a part by looking up its row. The figures and points are not stored: a row holds small
 * functions that read them from whatever LevelStats record the caller passes, so one table serves
 * every level and profile. The two flag tests go through the same rows and keep no state of their
 * own.
 */
#include "game/screens/StatisticsRows.h"

#include "engine/Log.h"
#include "language/NumberFormat.h"

namespace {

// Gives "7/12" for 7 got of 12. A total of 0 is not treated specially and gives "0/0".
UString counted(int32_t got, int32_t total) { return formatString("%d/%d", got, total); }

// In the order of StatisticsRows::Part.
const StatisticsRows::Row rows[StatisticsRows::PART_COUNT] = {
    {.label = Language::STATSAPPLESREQUIRED,
     .figures = [](const LevelStats& s) -> UString { return counted(s.applesGot, s.applesTotal); },
     .points = [](const LevelStats& s) { return s.applesPart; },
     .colour = UColor(255, 128, 0, 255),
     .note = -2,
     .fullMarks = LevelStats::FULL_APPLES,
     .record = LevelStats::RECORD_APPLES},
    {.label = Language::STATSAPPLESBONUS,
     .figures = [](const LevelStats& s) -> UString { return counted(s.bonusApplesGot, s.bonusApplesTotal); },
     .points = [](const LevelStats& s) { return s.bonusApplesPart; },
     .colour = UColor(255, 0, 0, 255),
     .note = -1,
     .fullMarks = LevelStats::FULL_BONUS_APPLES,
     .record = LevelStats::RECORD_BONUS_APPLES},
    {.label = Language::STATSSWEETS,
     .figures = [](const LevelStats& s) -> UString { return counted(s.sweetsGot, s.sweetsTotal); },
     .points = [](const LevelStats& s) { return s.sweetsPart; },
     .colour = UColor(255, 0, 255, 255),
     .note = 0,
     .fullMarks = LevelStats::FULL_SWEETS,
     .record = LevelStats::RECORD_SWEETS},
    {.label = Language::STATSSECRETS,
     .figures = [](const LevelStats& s) -> UString { return counted(s.secretsFound, s.secretsTotal); },
     .points = [](const LevelStats& s) { return s.secretsPart; },
     .colour = UColor(0, 128, 255, 255),
     .note = 1,
     .fullMarks = LevelStats::FULL_SECRETS,
     .record = LevelStats::RECORD_SECRETS},
    {.label = Language::STATSDEATHS,
     .figures = [](const LevelStats& s) -> UString { return formatString("%d", s.livesLost); },
     .points = [](const LevelStats& s) { return s.livesPart; },
     .colour = UColor(0, 255, 255, 255),
     .note = 2,
     .fullMarks = LevelStats::FULL_LIVES,
     .record = LevelStats::RECORD_LIVES},
    {.label = Language::STATSTIME,
     .figures = [](const LevelStats& s) -> UString {
         // Both times go through the same formatter, so the time played and the par time can be
         // compared digit by digit.
         return formatTime(s.time) + UString("/") + formatTime(s.parTime);
     },
     .points = [](const LevelStats& s) { return s.timePart; },
     .colour = UColor(0, 255, 0, 255),
     .note = 3,
     .fullMarks = LevelStats::FULL_TIME,
     .record = LevelStats::RECORD_TIME},
    {.label = Language::STATSTOTAL,
     .figures = [](const LevelStats&) { return UString(); },
     .points = [](const LevelStats& s) { return s.totalScore; },
     .colour = UColor(255, 255, 255, 255),
     .note = 4,
     .fullMarks = LevelStats::FULL_TOTAL,
     .record = LevelStats::RECORD_SCORE},
};

} // namespace

// The row lives in a static table, so the caller may keep the reference.
const StatisticsRows::Row& StatisticsRows::row(Part part) {
    // PART_COUNT is a value of the enum but has no row, so it is refused along with negative
    // numbers.
    QEL_ASSERT(part>=0 && part<PART_COUNT);
    return rows[part];
}

// The flag's index comes from the row, not from the part's own number, so the record's flags may
// be ordered differently from Part.
bool StatisticsRows::hasFullMarks(Part part, const LevelStats& stats) {
    return stats.bFullMarks[row(part).fullMarks] != 0;
}

// Uses the row's record index, which is a separate enum from the full-marks one; the two must not
// be swapped.
bool StatisticsRows::isNewRecord(Part part, const LevelStats& stats) { return stats.bNewRecord[row(part).record] != 0; }
