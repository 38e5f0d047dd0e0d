/*
 * Carries only the target basket; the peer running the call builds the slots itself.
 */
#include "game/pig/RPC_BasketA_construct.h"

RPC_IMPLEMENT_CALL(RPC_BasketA_construct, 0x7f2514c3u, RPC_SERVER | RPC_CLIENT)

void RPC_BasketA_construct::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_BasketA_construct::call() { target->local_construct(); }
