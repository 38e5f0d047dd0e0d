#include "game/MyGlobal.h"

#include "game/ContextPlaceholder.h"
#include "menu/MenuClasses.h"

MyGlobal::MyGlobal() {}

MyGlobal::~MyGlobal() {}

void MyGlobal::pushFirstContexts() { push(new ContextPlaceholder()); }

void MyGlobal::registerClasses() { registerMenuClasses(); }
