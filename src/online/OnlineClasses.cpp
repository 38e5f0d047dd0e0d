/*
 * Registers with the menus a static factory object that builds a new online screen for each
 * request.
 */
#include "online/OnlineClasses.h"

#include "menu/OnlineScreens.h"
#include "online/ContextNetworkWizard1.h"
#include "online/ContextScoreUpload.h"

namespace {

// The menus' online buttons open this library's screens.
struct TheOnlineScreens : OnlineScreens {
    Context* newScreen(Screen which) override {
        if (which == SCORE_UPLOAD)
            return new ContextScoreUpload();
        // Every request other than SCORE_UPLOAD gets the wizard.
        return new ContextNetworkWizard1();
    }
} onlineScreens;

} // namespace

void registerOnlineClasses() { OnlineScreens::set(&onlineScreens); }
