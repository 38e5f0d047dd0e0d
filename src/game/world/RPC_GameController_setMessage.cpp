/*
 * Carries a HUD message from sendSetMessage to the target's local_setMessage. The packet holds the
 * target and then the four message fields. The two static helpers take those fields by reference,
 * so that another call with the same fields can share their packet layout, their check and their
 * property list.
 */
#include "game/world/RPC_GameController_setMessage.h"

#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyUString.h"

RPC_IMPLEMENT_CALL(RPC_GameController_setMessage, 0x500586f2u, RPC_CLIENT)

void RPC_GameController_setMessage::serializeMessage(Packet* packet, int32_t& messengerI, int32_t& textID,
                                                     UString& message, float& duration) {
    // The same lines write and read, so their order is the packet's layout for both calls that use
    // this helper.
    packet->doInt(&messengerI);
    packet->doInt(&textID);
    packet->doUString(&message, GameController::MESSAGE_MAX);
    packet->doFloat16(&duration);
    // Checked only when reading, and only if the reads succeeded, so an earlier failure is not
    // replaced by one about half-read values. For example, messenger 3 read from a packet makes it
    // fail here.
    if (!packet->bWriting && !packet->failed())
        if (const char* fault = GameController::checkMessage(messengerI, textID))
            packet->fail(fault);
}

void RPC_GameController_setMessage::addMessagePropertiesTo(QelBase* list, int32_t& messengerI, int32_t& textID,
                                                           UString& message, float& duration) {
    list->add(new PropertyInt("messengerI", 0, &messengerI));
    list->add(new PropertyInt("textID", 0, &textID));
    list->add(new PropertyUString("message", 0, &message));
    list->add(new PropertyFloat("duration", PROP_FAST, &duration));
}

void RPC_GameController_setMessage::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    serializeMessage(packet, messengerI, textID, message, duration);
}

void RPC_GameController_setMessage::addPropertiesTo(QelBase* list) {
    addMessagePropertiesTo(list, messengerI, textID, message, duration);
}

void RPC_GameController_setMessage::call() { target->local_setMessage(messengerI, textID, message, duration); }

void GameController::sendSetMessage(int32_t messenger, int32_t textID, const UString& message, float duration) {
    RPC_GameController_setMessage call;
    call.target = this;
    call.messengerI = messenger;
    call.textID = textID;
    call.message = message;
    call.duration = duration;
    call.send();
    call.execute();
}
