#pragma once
// The statistics table that the player opens during play: the part scores of the run so far
// over the frozen level. Either binding of the statistics key opens and closes it.
#include "game/world/ContextOverlay.h"

class OverlayStats : public ContextOverlay {
    U3_DECLARE_CLASS()
public:
    OverlayStats();
    ~OverlayStats() override;

    // Sends and runs the construct call, which builds the table on every peer.
    void construct() override;
    // Builds the table from the level controller's record.
    void local_construct();
};
