/*
 * Sends just the basket's identity and leaves building its slots to local_construct on arrival.
 */
#include "game/pig/RPC_BasketC_construct.h"

RPC_IMPLEMENT_CALL(RPC_BasketC_construct, 0x89de7f45u, RPC_SERVER | RPC_CLIENT)

void RPC_BasketC_construct::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_BasketC_construct::call() { target->local_construct(); }
