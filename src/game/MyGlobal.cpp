#include "game/MyGlobal.h"

#include "fx/FxClasses.h"
#include "game/ContextPlaceholder.h"
#include "menu/MenuClasses.h"

MyGlobal::MyGlobal() {}

MyGlobal::~MyGlobal() {}

void MyGlobal::pushFirstContexts() { push(new ContextPlaceholder()); }

void MyGlobal::registerClasses() {
    // The menus draw with the effects library, which the hub does not link.
    registerFxClasses();
    registerMenuClasses();
}
