#pragma once
// One row of the end-of-level statistics: a label and the raw figures of one part of the
// result. It waits for its delay, then enters state 1 and shows its texts. The points counted up
// beside it, its bell note and the star and trophy badges are not drawn yet.
#include <cstdint>

#include "engine/UColor.h"
#include "engine/UString.h"
#include "object/QelBase.h"

class RenderableText;

class EndLevelStat : public QelBase {
public:
    enum { STATE_WAITING = 0, STATE_SHOWN = 1 };

    EndLevelStat(const UString& label, const UString& value, int score, double delay, float x, float y, float z,
                 UColor starColour, int note, bool bNewRecord, bool bFullMarks, bool bTotal);
    ~EndLevelStat() override;

    void onStateChange() override;

    // The time until the next row starts, which its creator adds to that row's delay.
    double rowDuration = 1.0;
    RenderableText* labelText;
    RenderableText* valueText;
    float target[3];
    int32_t score;
    int32_t note;
    UColor starColour;
    bool bNewRecord;
    bool bFullMarks;
    bool bTotal;
};
