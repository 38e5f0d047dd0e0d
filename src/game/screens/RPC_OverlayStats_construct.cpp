/*
 * Sends just the target overlay, no scores; each peer that runs the call fills the table from its
 * own controller's record.
 */
#include "game/screens/RPC_OverlayStats_construct.h"

RPC_IMPLEMENT_CALL(RPC_OverlayStats_construct, 0x529b77f9u, RPC_SERVER | RPC_CLIENT)

void RPC_OverlayStats_construct::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_OverlayStats_construct::call() { target->local_construct(); }

void OverlayStats::construct() {
    RPC_OverlayStats_construct call;
    call.target = this;
    call.send();
    call.execute();
}
