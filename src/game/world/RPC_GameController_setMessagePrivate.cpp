/*
 * Carries a HUD message together with the id of the host it is meant for. The message fields go
 * through the static helpers of RPC_GameController_setMessage, so a change to them there changes
 * this packet as well.
 */
#include "game/world/RPC_GameController_setMessagePrivate.h"

#include "game/world/RPC_GameController_setMessage.h"
#include "object/PropertyDWORD.h"

RPC_IMPLEMENT_CALL(RPC_GameController_setMessagePrivate, 0x63db844du, RPC_CLIENT)

void RPC_GameController_setMessagePrivate::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    // The id travels as its four raw bytes, ahead of the message fields.
    packet->doBytes(&hostUID, 4);
    RPC_GameController_setMessage::serializeMessage(packet, messengerI, textID, message, duration);
}

void RPC_GameController_setMessagePrivate::addPropertiesTo(QelBase* list) {
    list->add(new PropertyDWORD("hostUID", 0, &hostUID));
    RPC_GameController_setMessage::addMessagePropertiesTo(list, messengerI, textID, message, duration);
}

void RPC_GameController_setMessagePrivate::call() {
    // The id is not compared here; it is handed on for local_setMessagePrivate to use.
    target->local_setMessagePrivate(hostUID, messengerI, textID, message, duration);
}

void GameController::sendSetMessagePrivate(uint32_t hostUID, int32_t messenger, int32_t textID, const UString& message,
                                           float duration) {
    RPC_GameController_setMessagePrivate call;
    call.target = this;
    call.hostUID = hostUID;
    call.messengerI = messenger;
    call.textID = textID;
    call.message = message;
    call.duration = duration;
    call.send();
    call.execute();
}
