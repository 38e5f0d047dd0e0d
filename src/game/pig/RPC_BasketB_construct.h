#pragma once
// Builds a new basket's slots on every peer.
#include "game/pig/BasketB.h"
#include "net/RPC.h"

class RPC_BasketB_construct : public RPC {
    RPC_DECLARE_CALL(RPC_BasketB_construct, BasketB)

    void netSerialize(Packet* packet) override;
    void call() override;
};
