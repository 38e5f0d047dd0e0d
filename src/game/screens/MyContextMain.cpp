/*
 * Replaces the start button's action with opening a fresh valley map.
 */
#include "game/screens/MyContextMain.h"

#include "app/Global.h"
#include "game/screens/ContextValley.h"

MyContextMain::MyContextMain() {}

MyContextMain::~MyContextMain() {}

void MyContextMain::onButtonStart() { global->push(new ContextValley()); }
