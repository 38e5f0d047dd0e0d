#pragma once
// The first page of the network wizard, opened from the options and from the score upload
// while the network has not been set up. For now it is an empty menu screen that Escape
// closes; the wizard's pages come with the online services.
#include "scene/Context.h"

class ContextNetworkWizard1 : public Context {
public:
    ContextNetworkWizard1();
    ~ContextNetworkWizard1() override;
};
