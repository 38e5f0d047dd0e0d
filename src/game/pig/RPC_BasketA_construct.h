#pragma once
// Builds a new basket's slots on every peer.
#include "game/pig/BasketA.h"
#include "net/RPC.h"

class RPC_BasketA_construct : public RPC {
    RPC_DECLARE_CALL(RPC_BasketA_construct, BasketA)

    void netSerialize(Packet* packet) override;
    void call() override;
};
