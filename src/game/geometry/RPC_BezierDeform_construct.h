#pragma once
// Gives a new deformer its image on every peer.
#include "game/geometry/BezierDeform.h"
#include "net/RPC.h"

class RPC_BezierDeform_construct : public RPC {
    RPC_DECLARE_CALL(RPC_BezierDeform_construct, BezierDeform)
    Quad* _pRefQuad = nullptr;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
