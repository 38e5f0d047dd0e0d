/*
 * Shows a country choice and records the wizard as completed when FINISH is pressed. The menu item
 * works directly on the country index in the global settings, so the tick has only the completion
 * flag to set before it asks for the screen to close.
 */
#include "online/ContextNetworkWizard3.h"

#include "app/Global.h"
#include "menu/screens/ContextPre.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MenuCountry.h"
#include "online/OnlineScreen.h"

ContextNetworkWizard3::ContextNetworkWizard3() {
    bDeleteWhenClosed = true;
    // The menus' background ticks and draws behind the screen.
    pPre = global->contextPre;
    const OnlineScreen::Size size = OnlineScreen::size();
    OnlineScreen::addTitle(this, qelText(Language::NETCONFIGTITLE));
    add(new MenuCountry(128.0f, 50.0f, 0.0f, qelText(Language::SELECTYOURCOUNTRY),
                        qelText(Language::SELECTYOURCOUNTRYHINT), &global->hst.countryIndex));
    OnlineScreen::addButton<MenuButtonQuit>(this, float(-size.halfWidth + 100), float(-size.halfHeight + 50),
                                            Language::CANCEL, 160);
    finishButton = OnlineScreen::addButton<MenuButton>(this, float(size.halfWidth - 100), float(-size.halfHeight + 50),
                                                       Language::FINISH, 160);
}

ContextNetworkWizard3::~ContextNetworkWizard3() = default;

void ContextNetworkWizard3::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    if (finishButton->wasPressed()) {
        // This flag alone marks completion, and CANCEL does not touch it here; the wizard's first
        // page reads it to choose its desktop default.
        global->hst.bNetConfigured = 1;
        bCloseRequested = true;
    }
}
