/*
 * Starts the application in two stages around the loader. initPreLoader makes the screen stack and
 * pushes a Loader that carries a callback; when that runs, initPostLoader makes the themes and
 * layers and pushes the remaining screens on the same stack.
 */
#include "main/Startup.h"

#include <memory>

#include "app/Global.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/TimeKeeper.h"
#include "menu/ContextManager.h"
#include "menu/items/GUIthemeMinimal.h"
#include "menu/items/GUIthemeStandard.h"
#include "menu/screens/ContextAutoConfigure.h"
#include "menu/screens/ContextGameLogo.h"
#include "menu/screens/ContextPost.h"
#include "menu/screens/ContextPre.h"
#include "menu/screens/ContextWrenLogo.h"
#include "menu/screens/Loader.h"
#include "online/ContextErrorReport.h"

void initPreLoader(Global& application) {
    application.initPreLoader();
    application.contextManager = new ContextManager();
    // The callback holds a reference, so the application object must outlive the loader.
    application.push(new Loader([&application] { initPostLoader(application); }));
}

void initPostLoader(Global& application) {
    // The order of the pushes is the stack's order from the bottom up; only the top runs.
    application.themeStandard = std::make_shared<GUIthemeStandard>();
    application.themeMinimal = std::make_shared<GUIthemeMinimal>();
    application.contextPre = new ContextPre();
    application.contextPost = new ContextPost();
    application.pushFirstContexts();
    application.push(new ContextGameLogo());
    application.push(new ContextWrenLogo());
    // Pushed above both logos and below the auto-configuration, so a crash report has its turn
    // before the logos.
    if (ContextErrorReport::crashLogExists())
        application.push(new ContextErrorReport());
    application.push(new ContextAutoConfigure());
    // The logged time is 0.0 when there is no engine or time keeper.
    qelLog("initPostLoader", "Global initialization complete at t=%.3lf sec.",
           qel && qel->timeKeeper ? qel->timeKeeper->getTime() : 0.0);
}
