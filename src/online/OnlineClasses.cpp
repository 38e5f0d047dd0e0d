#include "online/OnlineClasses.h"

#include "app/Global.h"
#include "online/ContextErrorReport.h"

void registerOnlineClasses() {
    Global::startupHooks.crashLogExists = &ContextErrorReport::crashLogExists;
    Global::startupHooks.createErrorReport = []() -> Context* { return new ContextErrorReport(); };
}
