/*
 * Declares a call that holds a shake's magnitude and duration, both zero until the sender or a
 * packet fills them.
 */
#pragma once
// Shakes the level's cameras on the clients.
#include "game/world/GameController.h"
#include "net/RPC.h"

class RPC_GameController_shake : public RPC {
    RPC_DECLARE_CALL(RPC_GameController_shake, GameController)
    float _shakeMagnitude = 0.0f;
    float _shakeDuration = 0.0f;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
