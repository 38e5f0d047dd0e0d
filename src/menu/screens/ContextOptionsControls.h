#pragma once
// The primary key of each of the seven controls, a row showing the fixed in-game menu key
// (Escape), and "More controls..." for the alternative keys. Keys change in the settings block
// the moment they are taken; closing the page applies nothing.
#include "menu/screens/ContextMenu.h"

class MenuButton;

class ContextOptionsControls : public ContextMenu {
public:
    ContextOptionsControls();
    ~ContextOptionsControls() override;

    void tickContents(double time, double dt) override;

    MenuButton* moreControlsButton = nullptr;
};
