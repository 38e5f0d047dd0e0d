/*
 * Turns a controller's sendConstruct into a call that holds just the controller, sent first and
 * then executed, ending in local_construct.
 */
#include "game/world/RPC_GameController_construct.h"

RPC_IMPLEMENT_CALL(RPC_GameController_construct, 0xaf993106u, RPC_SERVER | RPC_CLIENT)

void RPC_GameController_construct::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_GameController_construct::call() { target->local_construct(); }

void GameController::sendConstruct() {
    RPC_GameController_construct call;
    call.target = this;
    call.send();
    call.execute();
}
