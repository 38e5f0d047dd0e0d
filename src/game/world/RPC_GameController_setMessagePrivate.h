#pragma once
// Shows a HUD message on the one client whose host id it names; read with the same checks as
// RPC_GameController_setMessage.
#include "game/world/GameController.h"
#include "net/RPC.h"

class RPC_GameController_setMessagePrivate : public RPC {
    RPC_DECLARE_CALL(RPC_GameController_setMessagePrivate, GameController)
    uint32_t hostUID = 0;
    int32_t messengerI = 0;
    int32_t textID = 0;
    UString message;
    float duration = 0.0f;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
