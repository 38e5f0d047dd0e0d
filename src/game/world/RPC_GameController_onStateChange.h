#pragma once
// Runs the controller's state-entry actions on every peer.
#include "game/world/GameController.h"
#include "net/RPC.h"

class RPC_GameController_onStateChange : public RPC {
    RPC_DECLARE_CALL(RPC_GameController_onStateChange, GameController)

    void netSerialize(Packet* packet) override;
    void call() override;
};
