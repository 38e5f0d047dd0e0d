#pragma once
// Builds a new level's screens, lists and editor on every peer.
#include "game/world/GameController.h"
#include "net/RPC.h"

class RPC_GameController_construct : public RPC {
    RPC_DECLARE_CALL(RPC_GameController_construct, GameController)

    void netSerialize(Packet* packet) override;
    void call() override;
};
