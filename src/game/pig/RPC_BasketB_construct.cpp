/*
 * The target is all that travels, since local_construct needs no arguments to build the slots.
 */
#include "game/pig/RPC_BasketB_construct.h"

RPC_IMPLEMENT_CALL(RPC_BasketB_construct, 0x0481ca04u, RPC_SERVER | RPC_CLIENT)

void RPC_BasketB_construct::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_BasketB_construct::call() { target->local_construct(); }
