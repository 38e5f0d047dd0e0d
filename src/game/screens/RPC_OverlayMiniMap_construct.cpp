/*
 * Sends just the target overlay; each peer that runs the call builds the map from its own
 * controller's seen map and objects.
 */
#include "game/screens/RPC_OverlayMiniMap_construct.h"

RPC_IMPLEMENT_CALL(RPC_OverlayMiniMap_construct, 0xcfb8ba75u, RPC_SERVER | RPC_CLIENT)

void RPC_OverlayMiniMap_construct::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_OverlayMiniMap_construct::call() { target->local_construct(); }

void OverlayMiniMap::construct() {
    RPC_OverlayMiniMap_construct call;
    call.target = this;
    call.send();
    call.execute();
}
