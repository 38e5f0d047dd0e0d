/*
 * Carries a state number to the peers and assigns it straight to the target's field, there and
 * here. Unlike netSetState it has no delay and does not go through setState.
 */
#include "RPC_QelBase_setStateRaw.h"

#include "object/Packet.h"
#include "object/QelBase.h"

RPC_IMPLEMENT_CALL(RPC_QelBase_setStateRaw, 0x21ae2a05u, RPC_SERVER | RPC_CLIENT)

void RPC_QelBase_setStateRaw::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    _state.netSerialize(packet);
}

void RPC_QelBase_setStateRaw::addPropertiesTo(QelBase* list) { _state.addPropertyTo(list, "_state"); }

void RPC_QelBase_setStateRaw::call() { target->state = _state.value; }

void QelBase::netSetStateRaw(int32_t state) {
    RPC_QelBase_setStateRaw call;
    call.target = this;
    call._state.value = state;
    call.send();
    call.execute();
}
