#pragma once
// Gives a level object its collision hull on every peer.
#include "game/world/A99Object.h"
#include "net/RPC.h"

class RPC_A99Object_createHull : public RPC {
    RPC_DECLARE_CALL(RPC_A99Object_createHull, A99Object)

    void netSerialize(Packet* packet) override;
    void call() override;
    // A target that cannot take a hull (A99Object::hullFault).
    UString argumentFault() const override;
};
