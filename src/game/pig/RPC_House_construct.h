#pragma once
// Builds a goal house's proxy and outline on every peer.
#include "game/pig/House.h"
#include "net/RPC.h"

class RPC_House_construct : public RPC {
    RPC_DECLARE_CALL(RPC_House_construct, House)

    void netSerialize(Packet* packet) override;
    void call() override;
};
