/*
 * Pushes a screen made by the registered provider, or returns false without one.
 */
#include "menu/OnlineScreens.h"

#include "app/Global.h"

bool OnlineScreens::push(Screen which) {
    OnlineScreens* screens = get();
    if (!screens)
        return false;
    global->push(screens->newScreen(which));
    return true;
}
