#pragma once
// A column of text lines rising at a constant speed: each line fades in near the bottom edge of
// the view and out near the top edge, and is deleted once well above it. The credits roll and
// the end-of-game screen use it as a child of their own screen, which ticks and draws it; it is
// never pushed by itself. Callers append all their lines right after constructing it.
#include "engine/UColor.h"
#include "engine/UString.h"
#include "engine/V3.h"
#include "scene/Context.h"

class ContextScroller : public Context {
public:
    ContextScroller();
    ~ContextScroller() override;

    // A centred title in the large font; advances the next line's place.
    void addTitle(const UString& text);
    // One line at the next line's place plus the offset, without advancing it. A non-empty right
    // text makes two columns that meet three space widths either side of the centre line; a left
    // text alone is centred; both empty make a blank line.
    void addLine(const UString& left, const UString& right, float yOffset, UColor colour);
    // A line in the roll's pink that advances the next line's place by one line step.
    void addLine(const UString& left, const UString& right);
    // The game's credits roll.
    void fillCredits();

    // Moves, fades and deletes the lines after the default tick.
    void tickContents(double time, double dt) override;

    // The parent of the lines, in the order they were added.
    QelBase* roll;
    // World units per second; the world's y axis points up.
    V3 velocity = V3(0.0f, 30.0f, 0.0f);
    // Where the next line goes: a fixed coordinate of the scroller's world, starting at the
    // bottom edge of the view.
    float nextY;
};
