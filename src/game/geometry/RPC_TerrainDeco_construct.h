#pragma once
// Gives a new decoration strip its terrain, frame, pair count and flags on every peer.
#include <cstdint>

#include "game/geometry/TerrainDeco.h"
#include "net/RPC.h"

class RPC_TerrainDeco_construct : public RPC {
    RPC_DECLARE_CALL(RPC_TerrainDeco_construct, TerrainDeco)
    Terrain* _pTerrain = nullptr;
    Quad* _pSkinRefQuad = nullptr;
    int32_t _skinSegments = 0;
    int32_t _skinFlags = 0;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
    UString argumentFault() const override;
};
