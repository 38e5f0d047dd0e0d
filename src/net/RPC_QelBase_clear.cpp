/*
 * Empties the target's child list at the peers and here: netClear sends a call holding just the
 * target reference, then executes it.
 */
#include "RPC_QelBase_clear.h"

#include "object/Packet.h"
#include "object/QelBase.h"

RPC_IMPLEMENT_CALL(RPC_QelBase_clear, 0xae3f6255u, RPC_SERVER | RPC_CLIENT)

void RPC_QelBase_clear::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_QelBase_clear::addPropertiesTo(QelBase* list) {}

void RPC_QelBase_clear::call() { target->clear(); }

void QelBase::netClear() {
    RPC_QelBase_clear call;
    call.target = this;
    call.send();
    call.execute();
}
