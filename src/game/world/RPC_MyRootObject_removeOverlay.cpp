/*
 * Forwards to the target's local_removeOverlay; no overlay is named, since the packet holds only
 * the target.
 */
#include "game/world/RPC_MyRootObject_removeOverlay.h"

RPC_IMPLEMENT_CALL(RPC_MyRootObject_removeOverlay, 0x71539314u, RPC_SERVER | RPC_CLIENT)

void RPC_MyRootObject_removeOverlay::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_MyRootObject_removeOverlay::call() { target->local_removeOverlay(); }
