#pragma once
// The options hub: a button per options page (gameplay, controls, graphics, sound), the network
// wizard, the language reset (only with several languages) and help, and BACK. The main menu
// and the pause overlay both push it; it assumes nothing about the screen beneath.
#include "menu/screens/ContextMenu.h"

class MenuButton;

class ContextOptions : public ContextMenu {
public:
    ContextOptions();
    ~ContextOptions() override;

    // Ticks the children, then serves every button pressed in this frame, in the order of
    // the buttons on the page.
    void tickContents(double time, double dt) override;

    MenuButton* gameplayButton = nullptr;
    MenuButton* controlsButton = nullptr;
    MenuButton* graphicsButton = nullptr;
    MenuButton* soundButton = nullptr;
    MenuButton* networkWizardButton = nullptr;
    // Null in single-language mode.
    MenuButton* languageButton = nullptr;
    MenuButton* helpButton = nullptr;
};
