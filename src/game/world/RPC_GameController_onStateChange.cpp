/*
 * Passes a state change on as a bare signal: the packet holds the controller but no state, and
 * local_onStateChange does the work.
 */
#include "game/world/RPC_GameController_onStateChange.h"

RPC_IMPLEMENT_CALL(RPC_GameController_onStateChange, 0xde571ec5u, RPC_SERVER | RPC_CLIENT)

void RPC_GameController_onStateChange::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_GameController_onStateChange::call() { target->local_onStateChange(); }

void GameController::sendOnStateChange() {
    RPC_GameController_onStateChange call;
    call.target = this;
    call.send();
    call.execute();
}
