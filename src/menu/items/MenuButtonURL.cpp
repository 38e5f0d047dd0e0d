#include "menu/items/MenuButtonURL.h"

#include "app/Global.h"
#include "menu/ContextManager.h"

MenuButtonURL::MenuButtonURL(float x, float y, float z, const UString& caption, const UString& tooltip)
    : MenuButton(x, y, z, caption, tooltip) {}

MenuButtonURL::~MenuButtonURL() {}

void MenuButtonURL::onClick() {
    MenuButton::onClick();
    global->exitURL = url;
    // The frame function ends the main loop after this frame.
    global->contextManager->quitRequested = true;
}
