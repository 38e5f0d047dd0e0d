#pragma once
// The main menu: the title logo at half size, the greeting of the current player, the buttons
// start game, high scores, options and credits, a website button and a quit button, over the
// menu background and snow. The title picture is sharp while the main menu is on top and blurs
// behind any screen opened from it. Escape asks before it closes, and closing it ends the
// program. Ctrl, Alt and X held together raise a fatal error on purpose, to try the
// crash-report path.
#include "menu/screens/ContextMenu.h"

class MenuButton;

class ContextMain : public ContextMenu {
public:
    ContextMain();
    ~ContextMain() override;

    void onActivate(bool firstTime) override;
    void onDeactivate(bool closing) override;
    void tickContents(double time, double dt) override;

    // The start button's action; nothing here, the game opens its level map.
    virtual void onButtonStart();

    MenuButton* startButton = nullptr;
    MenuButton* highScoresButton = nullptr;
    MenuButton* optionsButton = nullptr;
    MenuButton* creditsButton = nullptr;

    // The website button's page on the web server.
    static constexpr const char* WEBSITE_PATH = "/";
};
