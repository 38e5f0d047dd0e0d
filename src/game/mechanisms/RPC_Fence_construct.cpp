/*
 * Carries a fence in a packet and runs its local_construct when called.
 */
#include "game/mechanisms/RPC_Fence_construct.h"

RPC_IMPLEMENT_CALL(RPC_Fence_construct, 0xd4d5e7c9u, RPC_SERVER | RPC_CLIENT)

void RPC_Fence_construct::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_Fence_construct::call() { target->local_construct(); }

// Sends and executes one call object, both with the same target.
void Fence::construct(Fence* fence) {
    RPC_Fence_construct call;
    call.target = fence;
    call.send();
    call.execute();
}
