#include "online/ContextNetworkWizard1.h"

ContextNetworkWizard1::ContextNetworkWizard1() { bDeleteWhenClosed = true; }

ContextNetworkWizard1::~ContextNetworkWizard1() {}
