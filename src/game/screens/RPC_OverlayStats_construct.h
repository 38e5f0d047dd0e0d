#pragma once
// Builds the statistics overlay's table on every peer.
#include "game/screens/OverlayStats.h"
#include "net/RPC.h"

class RPC_OverlayStats_construct : public RPC {
    RPC_DECLARE_CALL(RPC_OverlayStats_construct, OverlayStats)

    void netSerialize(Packet* packet) override;
    void call() override;
};
