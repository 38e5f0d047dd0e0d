#pragma once
// The push button of the menu screens: a click runs onClick, which sets the pressed flag that
// the screen polls. With a confirmation text the click first asks through a yes/no dialog,
// and the button acts in its screen's first tick after the player answered yes.
#include "menu/items/MenuItem.h"

class MenuButton : public MenuItem {
public:
    MenuButton(float x, float y, float z, const UString& caption, const UString& tooltip);
    ~MenuButton() override;

    void tick(double time, double dt) override;

    // The question of the confirmation dialog; no dialog when empty.
    UString confirmText;
    // The dialog's answer: -1 none yet, 0 yes (about to act), 1 no.
    int32_t dialogResult = -1;
};
