#pragma once
// A button that closes the screen it stands on: the back, cancel and quit button of the menus.
#include "menu/items/MenuButton.h"

class MenuButtonQuit : public MenuButton {
public:
    MenuButtonQuit(float x, float y, float z, const UString& caption, const UString& tooltip);
    ~MenuButtonQuit() override;

    void onClick() override;
};
