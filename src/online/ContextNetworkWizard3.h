#pragma once
// The network wizard's last page: the player picks a country; FINISH marks the wizard
// completed, CANCEL leaves it as it was.
#include "scene/Context.h"

class MenuButton;

class ContextNetworkWizard3 : public Context {
public:
    ContextNetworkWizard3();
    ~ContextNetworkWizard3() override;

    void tickContents(double time, double dt) override;

    MenuButton* finishButton = nullptr;
};
