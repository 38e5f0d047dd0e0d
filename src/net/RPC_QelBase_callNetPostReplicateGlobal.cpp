/*
 * Passes netPostReplicateGlobal on to the peers and then runs it here; because execute raises both
 * role flags meanwhile, a call with the same two flags sent from inside that method stays local.
 */
#include "RPC_QelBase_callNetPostReplicateGlobal.h"

#include "object/Packet.h"
#include "object/QelBase.h"

RPC_IMPLEMENT_CALL(RPC_QelBase_callNetPostReplicateGlobal, 0x9a4605a1u, RPC_SERVER | RPC_CLIENT)

void RPC_QelBase_callNetPostReplicateGlobal::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_QelBase_callNetPostReplicateGlobal::addPropertiesTo(QelBase* list) {}

void RPC_QelBase_callNetPostReplicateGlobal::call() { target->netPostReplicateGlobal(); }

void QelBase::netCallNetPostReplicateGlobal() {
    RPC_QelBase_callNetPostReplicateGlobal call;
    call.target = this;
    call.send();
    call.execute();
}
