#pragma once
// Builds a new basket's slots on every peer.
#include "game/pig/BasketC.h"
#include "net/RPC.h"

class RPC_BasketC_construct : public RPC {
    RPC_DECLARE_CALL(RPC_BasketC_construct, BasketC)

    void netSerialize(Packet* packet) override;
    void call() override;
};
