#pragma once
// Builds a terrain of a number of samples at a spacing on every peer.
#include <cstdint>

#include "game/geometry/Terrain.h"
#include "net/RPC.h"

class RPC_Terrain_construct : public RPC {
    RPC_DECLARE_CALL(RPC_Terrain_construct, Terrain)
    int32_t _segments = 0;
    int32_t _segmentWidth = 0;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
