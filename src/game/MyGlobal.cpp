#include "game/MyGlobal.h"

#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/screens/MyContextMain.h"
#include "menu/MenuClasses.h"

MyGlobal::MyGlobal() {}

MyGlobal::~MyGlobal() {}

void MyGlobal::pushFirstContexts() { push(new MyContextMain()); }

// The effects library is not linked into the hub, so its classes are registered here too.
void MyGlobal::registerClasses() {
    registerFxClasses();
    registerMenuClasses();
    registerGameClasses();
}
