#pragma once
// Gives a level object its render proxy on every peer.
#include "game/world/EditorObject.h"
#include "net/RPC.h"

class RPC_EditorObject_construct : public RPC {
    RPC_DECLARE_CALL(RPC_EditorObject_construct, EditorObject)

    void netSerialize(Packet* packet) override;
    void call() override;
};
