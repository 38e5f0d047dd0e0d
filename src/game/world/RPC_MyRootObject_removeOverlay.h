#pragma once
// Closes and destroys the open in-game overlay on every peer.
#include "game/world/MyRootObject.h"
#include "net/RPC.h"

class RPC_MyRootObject_removeOverlay : public RPC {
    RPC_DECLARE_CALL(RPC_MyRootObject_removeOverlay, MyRootObject)

    void netSerialize(Packet* packet) override;
    void call() override;
};
