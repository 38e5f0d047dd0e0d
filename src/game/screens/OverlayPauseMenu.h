#pragma once
// The pause overlay: a panel with four entries chosen by hovering, by the movement keys or by
// the mouse. "Resume game" closes it, "Restart level" and "End level" end the level with the
// role's roleState 6 and 1, "Options..." pushes the options screen above the level. Escape
// closes it; Pause only opens it.
#include "game/world/ContextOverlay.h"

class MenuButton;
class MenuGroup;

class OverlayPauseMenu : public ContextOverlay {
    U3_DECLARE_CLASS()
public:
    // Builds the whole menu and puts the pointer on "Resume game".
    OverlayPauseMenu();
    ~OverlayPauseMenu() override;

    void tickContents(double time, double dt) override;
    // The level, the menu, then the screen stack's pointer above everything.
    void renderContents() override;

    // Puts the mouse pointer a little right of the entry's centre, which hovers it.
    void movePointerTo(MenuButton* item);

    MenuGroup* panel = nullptr;
    MenuButton* resumeItem = nullptr;
    MenuButton* restartItem = nullptr;
    MenuButton* quitItem = nullptr;
    MenuButton* optionsItem = nullptr;
};
