#pragma once
// Builds a new basket's slots on every peer.
#include "game/pig/BasketD.h"
#include "net/RPC.h"

class RPC_BasketD_construct : public RPC {
    RPC_DECLARE_CALL(RPC_BasketD_construct, BasketD)

    void netSerialize(Packet* packet) override;
    void call() override;
};
