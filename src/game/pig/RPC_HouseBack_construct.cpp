/*
 * Only the target travels; the house back makes its proxy and outline through local_construct.
 */
#include "game/pig/RPC_HouseBack_construct.h"

RPC_IMPLEMENT_CALL(RPC_HouseBack_construct, 0x17dc443du, RPC_SERVER | RPC_CLIENT)

void RPC_HouseBack_construct::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_HouseBack_construct::call() { target->local_construct(); }
