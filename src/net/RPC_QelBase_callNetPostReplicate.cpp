/*
 * Sends the peers a call that carries only its target, then executes the same call here, which
 * invokes netPostReplicate on that object.
 */
#include "RPC_QelBase_callNetPostReplicate.h"

#include "object/Packet.h"
#include "object/QelBase.h"

RPC_IMPLEMENT_CALL(RPC_QelBase_callNetPostReplicate, 0x67719ab0u, RPC_SERVER | RPC_CLIENT)

void RPC_QelBase_callNetPostReplicate::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_QelBase_callNetPostReplicate::addPropertiesTo(QelBase* list) {}

void RPC_QelBase_callNetPostReplicate::call() { target->netPostReplicate(); }

void QelBase::netCallNetPostReplicate() {
    RPC_QelBase_callNetPostReplicate call;
    call.target = this;
    call.send();
    call.execute();
}
