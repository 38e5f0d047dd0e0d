#pragma once
// Builds a drawbridge's proxy and hull on every peer.
#include "game/mechanisms/Drawbridge.h"
#include "net/RPC.h"

class RPC_Drawbridge_construct : public RPC {
    RPC_DECLARE_CALL(RPC_Drawbridge_construct, Drawbridge)

    void netSerialize(Packet* packet) override;
    void call() override;
};
