#pragma once
// The game's 88-second intro over the menu background with snow in front: the maker's name,
// the title logo with the rights line, then the story in groups of lines. Every text and logo
// is a child that deletes itself when its time is over; skipping (FIRE, a click or Escape)
// deletes whatever is left with the screen.
#include "engine/UString.h"
#include "scene/Context.h"

class ContextGameLogo : public Context {
public:
    ContextGameLogo();
    ~ContextGameLogo() override;

    // The intro opens from a fully closed radial fader.
    void onActivate(bool firstTime) override;
    // The timeline, the close after 88 s, then the children.
    void tickContents(double time, double dt) override;

    // One line of the story at height y, shown after delay for duration seconds.
    void addStoryLine(const UString& text, float y, double duration, double delay);

    // The intro's length; the screen closes once its time is past it.
    static constexpr double LENGTH = 88.0;
};
