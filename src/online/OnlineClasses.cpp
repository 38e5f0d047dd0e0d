#include "online/OnlineClasses.h"

#include "app/Global.h"
#include "menu/OnlineScreens.h"
#include "online/ContextErrorReport.h"
#include "online/ContextNetworkWizard1.h"
#include "online/ContextScoreUpload.h"

void registerOnlineClasses() {
    Global::startupHooks.crashLogExists = &ContextErrorReport::crashLogExists;
    Global::startupHooks.createErrorReport = []() -> Context* { return new ContextErrorReport(); };
    OnlineScreens::createNetworkWizard = []() -> Context* { return new ContextNetworkWizard1(); };
    OnlineScreens::createScoreUpload = []() -> Context* { return new ContextScoreUpload(); };
}
