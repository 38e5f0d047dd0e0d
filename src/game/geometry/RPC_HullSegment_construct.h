#pragma once
// Binds a new hull segment to its hull and vertices on every peer.
#include "game/geometry/HullSegment.h"
#include "net/RPC.h"

class RPC_HullSegment_construct : public RPC {
    RPC_DECLARE_CALL(RPC_HullSegment_construct, HullSegment)
    Hull* _pHull = nullptr;
    HullVertex* _v1 = nullptr;
    HullVertex* _v2 = nullptr;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
