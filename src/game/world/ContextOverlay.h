#pragma once
// The base of the in-game overlays (pause menu, statistics, minimap, hint). An overlay is not on
// the screen stack: the level's root holds it, runs only it while it is open (the world stands
// still), draws the level beneath it, and destroys it once it has set finished.
//
// Opening an overlay, on the server: create it, register it with the current role, run its
// construct (the overlays whose contents come from the level send their construct call there),
// run the post-replication calls, then the root's sendAddOverlay.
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
    // The level beneath (renderLevel), then the overlay's children.
    void renderContents() override;

    // Builds the overlay's contents from the level on every peer; nothing for an overlay whose
    // constructor builds everything.
    virtual void construct();

    // Both dismiss keys become the two bindings of a control of the player's settings; a
    // binding outside the engine's key table counts as none.
    void setDismissControl(int control);
    // The level world with the level's own camera: the controller of the current role's root.
    static void renderLevel();

    // Engine key numbers that close the overlay; 0 for none.
    int32_t dismissKey1 = 1;
    int32_t dismissKey2 = 0;
    // Latched when a dismiss key went down; never cleared.
    bool dismissPressed = false;
    // The overlay has decided to close; the root removes it in its next tick.
    bool finished = false;
};
