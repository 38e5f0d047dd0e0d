#include "online/OnlineClasses.h"

#include "menu/OnlineScreens.h"
#include "online/ContextNetworkWizard1.h"
#include "online/ContextScoreUpload.h"

void registerOnlineClasses() {
    OnlineScreens::createNetworkWizard = []() -> Context* { return new ContextNetworkWizard1(); };
    OnlineScreens::createScoreUpload = []() -> Context* { return new ContextScoreUpload(); };
}
