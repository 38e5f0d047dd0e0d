#pragma once
// The level map overlay. Its map is not here yet.
#include "game/screens/ContextOverlay.h"

class OverlayMiniMap : public ContextOverlay {
    U3_DECLARE_CLASS()
public:
    // Closes on either binding of the map key.
    OverlayMiniMap();
    ~OverlayMiniMap() override;
};
