/*
 * Carries a camera shake from sendShake to the target's local_shake, with its magnitude and
 * duration as the only arguments.
 */
#include "game/world/RPC_GameController_shake.h"

#include "object/PropertyFloat.h"

RPC_IMPLEMENT_CALL(RPC_GameController_shake, 0x25e2f3edu, RPC_CLIENT)

void RPC_GameController_shake::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    // One function both writes and reads the packet, so magnitude before duration holds on either
    // side; swapping the lines changes the packet's layout.
    packet->doFloat16(&_shakeMagnitude);
    packet->doFloat16(&_shakeDuration);
}

void RPC_GameController_shake::addPropertiesTo(QelBase* list) {
    list->add(new PropertyFloat("_shakeMagnitude", PROP_FAST, &_shakeMagnitude));
    list->add(new PropertyFloat("_shakeDuration", PROP_FAST, &_shakeDuration));
}

void RPC_GameController_shake::call() { target->local_shake(_shakeMagnitude, _shakeDuration); }

void GameController::sendShake(float magnitude, float duration) {
    RPC_GameController_shake call;
    call.target = this;
    call._shakeMagnitude = magnitude;
    call._shakeDuration = duration;
    call.send();
    call.execute();
}
