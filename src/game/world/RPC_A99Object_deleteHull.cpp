/*
 * Carries a hull's deletion with the target as its only data; deleteHull sends the call before
 * executing it here.
 */
#include "game/world/RPC_A99Object_deleteHull.h"

RPC_IMPLEMENT_CALL(RPC_A99Object_deleteHull, 0x287d9c35u, RPC_SERVER | RPC_CLIENT)

void RPC_A99Object_deleteHull::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_A99Object_deleteHull::call() { target->local_deleteHull(); }

void A99Object::deleteHull(A99Object* object) {
    RPC_A99Object_deleteHull call;
    call.target = object;
    call.send();
    call.execute();
}
