#pragma once
// The high-score table's actions: open the world-wide table (the program ends and the page
// opens in the browser), upload the table (through the network wizard until it has been
// finished once), and reset the table after a confirmation.
#include "menu/screens/ContextMenu.h"

class MenuButton;

class ContextHighScoresOptions : public ContextMenu {
public:
    ContextHighScoresOptions();
    ~ContextHighScoresOptions() override;

    void tickContents(double time, double dt) override;

    MenuButton* resetButton = nullptr;
    MenuButton* uploadButton = nullptr;
};
