#pragma once
// One row of the end-of-level statistics. After its delay it shows its label and figures in the
// middle of the screen (state 1), counts its points up with a bell (state 2), shows a star for
// full marks and a trophy for a new record (state 3) and flies to its place in the table
// (state 4), where it stays until the level is deleted. Its children draw themselves.
#include <cstdint>

#include "engine/UColor.h"
#include "engine/UString.h"
#include "object/QelBase.h"

class Renderable;
class RenderableText;

class EndLevelStat : public QelBase {
public:
    enum { STATE_WAITING = 0, STATE_SHOWN = 1, STATE_COUNTING = 2, STATE_BADGES = 3, STATE_MOVING = 4 };

    EndLevelStat(const UString& label, const UString& value, int score, double delay, float x, float y, float z,
                 UColor starColour, int note, bool bNewRecord, bool bFullMarks, bool bTotal);
    ~EndLevelStat() override;

    void tick(double time, double dt) override;
    void onStateChange() override;

    // The time until the next row starts (1 s, 2 s with a badge), which its creator adds to
    // that row's delay.
    double rowDuration = 1.0;
    RenderableText* labelText = nullptr;
    RenderableText* valueText = nullptr;
    RenderableText* scoreText = nullptr;
    Renderable* star = nullptr;
    Renderable* trophy = nullptr;
    float target[3];
    int32_t score;
    int32_t note;
    UColor starColour;
    bool bNewRecord;
    bool bFullMarks;
    bool bTotal;
};
