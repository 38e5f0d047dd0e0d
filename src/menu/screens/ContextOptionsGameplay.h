#pragma once
// The gameplay options: four switches bound to the settings block (in-game help, colour-blind
// mode, in-game clock, cheats). The game reads them where it needs them, so closing the page
// applies nothing.
#include "menu/screens/ContextMenu.h"

class ContextOptionsGameplay : public ContextMenu {
public:
    ContextOptionsGameplay();
    ~ContextOptionsGameplay() override;
};
