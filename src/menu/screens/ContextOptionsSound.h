#pragma once
// The sound options: audio quality (used from the next start), the two volumes (heard at once,
// the volume items apply them on every change) and in-game music, bound to the settings block.
// The engine takes them again when the page closes.
#include "menu/screens/ContextMenu.h"

class ContextOptionsSound : public ContextMenu {
public:
    ContextOptionsSound();
    ~ContextOptionsSound() override;

    void onDeactivate(bool closing) override;
};
