/*
 * Serializes the target alone; running the call has that basket construct its own slots.
 */
#include "game/pig/RPC_BasketD_construct.h"

RPC_IMPLEMENT_CALL(RPC_BasketD_construct, 0x0f3b3486u, RPC_SERVER | RPC_CLIENT)

void RPC_BasketD_construct::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_BasketD_construct::call() { target->local_construct(); }
