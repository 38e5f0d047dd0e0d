#pragma once
// Gives a new planted object its image on every peer.
#include "game/geometry/Vegetation.h"
#include "net/RPC.h"

class RPC_Vegetation_construct : public RPC {
    RPC_DECLARE_CALL(RPC_Vegetation_construct, Vegetation)
    Quad* _pRefQuad = nullptr;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
    UString argumentFault() const override;
};
