#pragma once
// Deletes a level object's collision hull on every peer.
#include "game/world/A99Object.h"
#include "net/RPC.h"

class RPC_A99Object_deleteHull : public RPC {
    RPC_DECLARE_CALL(RPC_A99Object_deleteHull, A99Object)

    void netSerialize(Packet* packet) override;
    void call() override;
};
