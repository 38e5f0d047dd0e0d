#pragma once
// Lays a new fence's first two vertices on every peer.
#include "game/mechanisms/Fence.h"
#include "net/RPC.h"

class RPC_Fence_construct : public RPC {
    RPC_DECLARE_CALL(RPC_Fence_construct, Fence)

    void netSerialize(Packet* packet) override;
    void call() override;
};
