/*
 * Carries the creation of a hull to the peers: createHull sends the call and then executes the
 * same one here.
 */
#include "game/world/RPC_A99Object_createHull.h"

RPC_IMPLEMENT_CALL(RPC_A99Object_createHull, 0x650f02f6u, RPC_SERVER | RPC_CLIENT)

void RPC_A99Object_createHull::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_A99Object_createHull::call() { target->local_createHull(); }

// Without a target there is nothing to ask, so the result is empty.
UString RPC_A99Object_createHull::argumentFault() const { return target ? target->hullFault() : UString(); }

void A99Object::createHull(A99Object* object) {
    RPC_A99Object_createHull call;
    call.target = object;
    call.send();
    call.execute();
}
