#pragma once
// Shows a HUD message on the clients. A message that names a messenger other than 1 or 2, or a
// text id outside the catalogue, fails as it is read, so a peer's message never reaches the
// fatal check of the local operation.
#include "game/world/GameController.h"
#include "net/RPC.h"

class RPC_GameController_setMessage : public RPC {
    RPC_DECLARE_CALL(RPC_GameController_setMessage, GameController)
    int32_t messengerI = 0;
    int32_t textID = 0;
    UString message;
    float duration = 0.0f;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;

    // The message's fields, serialized (and checked as they are read) and listed as
    // properties; the private message carries the same after its host id.
    static void serializeMessage(Packet* packet, int32_t& messengerI, int32_t& textID, UString& message,
                                 float& duration);
    static void addMessagePropertiesTo(QelBase* list, int32_t& messengerI, int32_t& textID, UString& message,
                                       float& duration);
};
