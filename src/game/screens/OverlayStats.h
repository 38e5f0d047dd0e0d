#pragma once
// The in-level statistics table overlay. Its table is not here yet.
#include "game/screens/ContextOverlay.h"

class OverlayStats : public ContextOverlay {
    U3_DECLARE_CLASS()
public:
    // Closes on either binding of the statistics key.
    OverlayStats();
    ~OverlayStats() override;
};
