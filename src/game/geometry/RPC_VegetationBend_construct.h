#pragma once
// Gives a new planted object its image on every peer.
#include "game/geometry/VegetationBend.h"
#include "net/RPC.h"

class RPC_VegetationBend_construct : public RPC {
    RPC_DECLARE_CALL(RPC_VegetationBend_construct, VegetationBend)
    Quad* _pRefQuad = nullptr;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
    UString argumentFault() const override;
};
