#include "game/MyGlobal.h"

#include "fx/FxClasses.h"
#include "game/ContextPlaceholder.h"
#include "game/GameClasses.h"
#include "menu/MenuClasses.h"

MyGlobal::MyGlobal() {}

MyGlobal::~MyGlobal() {}

void MyGlobal::pushFirstContexts() { push(new ContextPlaceholder()); }

// The effects library is not linked into the hub, so its classes are registered here too.
void MyGlobal::registerClasses() {
    registerFxClasses();
    registerMenuClasses();
    registerGameClasses();
}
