#pragma once
// The end roll: shown once the last level becomes available. Over the menus' background it fades
// in a timed series of congratulation lines, and from 84 s on it runs the credits roll with a
// closing joke. FIRE, a click or Escape leave it at any time; the screen stack then deletes it.
#include <cstdint>

#include "engine/UString.h"
#include "scene/Context.h"

class RenderableText;

class ContextWin : public Context {
public:
    ContextWin();
    ~ContextWin() override;

    // Starts black and blurred: the stack's fader opens onto it and the background sharpens
    // from 3 s on.
    void onActivate(bool firstTime) override;
    // Fires every timed event whose moment the screen's clock reached in this frame, then ticks
    // the children.
    void tickContents(double time, double dt) override;

    // A centred line at (0, y) that fades in after `delay` and out at the end of `duration`
    // seconds, then deletes itself; in the large font when bLarge.
    RenderableText* addTimedText(const UString& text, float y, double duration, double delay, bool bLarge);

    // When the credits roll starts, in seconds of the screen's clock.
    static constexpr double CREDITS_TIME = 84.0;
};
