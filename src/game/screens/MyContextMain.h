#pragma once
// The game's main menu: the menus' main menu whose start button opens the valley map.
#include "menu/screens/ContextMain.h"

class MyContextMain : public ContextMain {
public:
    MyContextMain();
    ~MyContextMain() override;

    // Pushes a new valley map; the main menu stays beneath it.
    void onButtonStart() override;
};
