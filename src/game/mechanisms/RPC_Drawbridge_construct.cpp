/*
 * Carries a drawbridge in a packet and runs that target's local_construct when called.
 */
#include "game/mechanisms/RPC_Drawbridge_construct.h"

RPC_IMPLEMENT_CALL(RPC_Drawbridge_construct, 0x88b5a843u, RPC_SERVER | RPC_CLIENT)

void RPC_Drawbridge_construct::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_Drawbridge_construct::call() { target->local_construct(); }
