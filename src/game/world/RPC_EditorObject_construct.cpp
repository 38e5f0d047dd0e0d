/*
 * Wraps an object's local_construct in a call without arguments; sendConstruct names the object as
 * target, sends, then executes.
 */
#include "game/world/RPC_EditorObject_construct.h"

RPC_IMPLEMENT_CALL(RPC_EditorObject_construct, 0x04a77e06u, RPC_SERVER | RPC_CLIENT)

void RPC_EditorObject_construct::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_EditorObject_construct::call() { target->local_construct(); }

void EditorObject::sendConstruct() {
    RPC_EditorObject_construct call;
    call.target = this;
    call.send();
    call.execute();
}
