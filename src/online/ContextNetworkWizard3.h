#pragma once
// The network wizard's last page: the player picks a country; FINISH marks the wizard
// completed, CANCEL leaves it as it was.
#include "menu/screens/ContextMenu.h"

class MenuButton;

class ContextNetworkWizard3 : public ContextMenu {
public:
    ContextNetworkWizard3();
    ~ContextNetworkWizard3() override;

    void tickContents(double time, double dt) override;

    MenuButton* finishButton = nullptr;
};
