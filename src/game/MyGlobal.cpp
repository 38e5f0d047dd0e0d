#include "game/MyGlobal.h"

#include "fx/FxClasses.h"
#include "game/ContextPlaceholder.h"
#include "menu/MenuClasses.h"

MyGlobal::MyGlobal() {}

MyGlobal::~MyGlobal() {}

void MyGlobal::pushFirstContexts() { push(new ContextPlaceholder()); }

void MyGlobal::registerClasses() {
    // The effects library is not linked into the hub; the menus' GUI items draw with it.
    registerFxClasses();
    registerMenuClasses();
}
