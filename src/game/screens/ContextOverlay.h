#pragma once
// The base of the in-game overlays (pause menu, statistics, minimap, hint). An overlay is not on
// the screen stack: the level's root holds it, runs only it while it is open, and destroys it
// once it has set finished. It draws the level beneath itself.
#include <cstdint>

#include "scene/Context.h"

class ContextOverlay : public Context {
    U3_DECLARE_CLASS()
public:
    ContextOverlay();
    ~ContextOverlay() override;

    // The children; a newly pressed dismiss key latches dismissPressed; in a network tick of
    // the current role a close request or a latched dismiss key sets finished.
    void tickContents(double time, double dt) override;
    // The level's controller with its own camera, then the overlay's children.
    void renderContents() override;

    // Engine key numbers that close the overlay; 0 for none.
    int32_t dismissKey1 = 1;
    int32_t dismissKey2 = 0;
    bool dismissPressed = false;
    bool finished = false;
};
