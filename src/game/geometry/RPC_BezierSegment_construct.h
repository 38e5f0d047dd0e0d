#pragma once
// Binds a new path segment to its path and its two vertices on every peer.
#include "game/geometry/BezierSegment.h"
#include "net/RPC.h"

class RPC_BezierSegment_construct : public RPC {
    RPC_DECLARE_CALL(RPC_BezierSegment_construct, BezierSegment)
    BezierPath* _pPath = nullptr;
    BezierVertex* _v1 = nullptr;
    BezierVertex* _v2 = nullptr;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
