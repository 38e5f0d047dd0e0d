#pragma once
// Builds the looks of a pig (type 1) or a piglet (types 2 to 4) on every peer.
#include <cstdint>

#include "game/pig/PigVisuals.h"
#include "net/RPC.h"

class RPC_PigVisuals_construct : public RPC {
    RPC_DECLARE_CALL(RPC_PigVisuals_construct, PigVisuals)
    int32_t _type = 0;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
    // A type that builds no figure (0 or one the looks do not know) is refused, naming those
    // that do.
    UString argumentFault() const override;
};
