#pragma once
// Builds a level map overlay on every peer.
#include "game/screens/OverlayMiniMap.h"
#include "net/RPC.h"

class RPC_OverlayMiniMap_construct : public RPC {
    RPC_DECLARE_CALL(RPC_OverlayMiniMap_construct, OverlayMiniMap)

    void netSerialize(Packet* packet) override;
    void call() override;
};
