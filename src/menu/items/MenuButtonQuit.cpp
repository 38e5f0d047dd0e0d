#include "menu/items/MenuButtonQuit.h"

#include "app/Global.h"
#include "menu/ContextManager.h"

MenuButtonQuit::MenuButtonQuit(float x, float y, float z, const UString& caption, const UString& tooltip)
    : MenuButton(x, y, z, caption, tooltip) {}

MenuButtonQuit::~MenuButtonQuit() {}

void MenuButtonQuit::onClick() {
    MenuButton::onClick();
    // Only the top screen ticks, so the top is the button's own screen.
    if (Context* top = global->contextManager->top())
        top->bCloseRequested = true;
}
