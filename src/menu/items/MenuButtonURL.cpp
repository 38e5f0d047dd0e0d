/*
 * Hands the page address to the application object on a click and asks the main loop to quit.
 */
#include "menu/items/MenuButtonURL.h"

#include "app/Global.h"
#include "app/WebServer.h"
#include "language/Language.h"
#include "menu/ContextManager.h"

MenuButtonURL::MenuButtonURL(float x, float y, float z, const UString& caption, const UString& tooltip)
    : MenuButton(x, y, z, caption, tooltip) {}

MenuButtonURL::~MenuButtonURL() {}

void MenuButtonURL::onClick() {
    MenuButton::onClick();
    global->exitURL = url;
    // The frame function ends the main loop after this frame.
    ContextManager::ofApplication()->quitRequested = true;
}

void MenuButtonURL::setWebServerPath(const UString& path) {
    url = WebServer::getURL(path);
    // An empty address means that no server is configured. A later call that yields an address
    // enables the button again and clears the message.
    bDisabled = url.empty();
    disabledText = bDisabled ? UString(qelText(Language::WEBSERVERNOTCONFIGURED)) : UString();
}
