#pragma once
// The pause overlay: Escape closes it. Its menu entries (resume, restart, end level, options) are not here yet.
#include "game/screens/ContextOverlay.h"

class OverlayPauseMenu : public ContextOverlay {
    U3_DECLARE_CLASS()
public:
    OverlayPauseMenu();
    ~OverlayPauseMenu() override;
};
