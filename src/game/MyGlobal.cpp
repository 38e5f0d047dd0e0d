#include "game/MyGlobal.h"

#include "game/ContextPlaceholder.h"

MyGlobal::MyGlobal() {}

MyGlobal::~MyGlobal() {}

void MyGlobal::pushFirstContexts() { push(new ContextPlaceholder()); }
