/*
 * Transmits the target house alone, which then builds its proxy and outline through
 * local_construct.
 */
#include "game/pig/RPC_House_construct.h"

RPC_IMPLEMENT_CALL(RPC_House_construct, 0xa6b61c2cu, RPC_SERVER | RPC_CLIENT)

void RPC_House_construct::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_House_construct::call() { target->local_construct(); }
