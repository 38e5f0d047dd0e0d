#pragma once
// Builds a house back's proxy and floor outline on every peer.
#include "game/pig/HouseBack.h"
#include "net/RPC.h"

class RPC_HouseBack_construct : public RPC {
    RPC_DECLARE_CALL(RPC_HouseBack_construct, HouseBack)

    void netSerialize(Packet* packet) override;
    void call() override;
};
