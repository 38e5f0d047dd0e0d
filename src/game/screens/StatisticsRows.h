#pragma once
// The rows of a level's statistics, one per part of the rating, in the order every table of
// them shows them: the end-of-level rows, the statistics overlay during play and the valley
// map's bubble. A row names its label, reads its figures and points from a LevelStats record,
// and carries the colour of its star or icon, the bell note of its end-of-level row and which of
// the record's full-marks and new-record flags are its own.
#include <cstdint>

#include "app/LevelStats.h"
#include "engine/UColor.h"
#include "engine/UString.h"
#include "language/Language.h"

class StatisticsRows {
public:
    enum Part { APPLES, BONUS_APPLES, SWEETS, SECRETS, LIVES, TIME, TOTAL, PART_COUNT };

    struct Row {
        Language::StringsEnum label;
        // The part's figures: "got/total" for the counted parts, the lives lost, the time over
        // the par time; empty for the total.
        UString (*figures)(const LevelStats& stats);
        // The part's score (0 to 1000), or the total.
        int32_t (*points)(const LevelStats& stats);
        UColor colour;
        int note;
        LevelStats::FullMarks fullMarks;
        LevelStats::NewRecord record;
    };

    static const Row& row(Part part);
    // Whether the part has full marks, and whether it is a new record, in the record.
    static bool hasFullMarks(Part part, const LevelStats& stats);
    static bool isNewRecord(Part part, const LevelStats& stats);
};
