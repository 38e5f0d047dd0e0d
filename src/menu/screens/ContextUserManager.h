#pragma once
// The player list: a panel over the screen beneath with every player's name, the current one
// marked. A click on a row makes that player current; Add opens the new-player screen in place
// of the list, Delete (after a yes) removes the current player, Done or Escape closes.
#include "menu/screens/ContextMenu.h"

class MenuButton;

class ContextUserManager : public ContextMenu {
public:
    ContextUserManager();
    ~ContextUserManager() override;

    void tickContents(double time, double dt) override;
    void renderContents() override;

    MenuButton* addButton = nullptr;
    MenuButton* deleteButton = nullptr;
};
