/*
 * Replicates a state change with an optional delay: netSetState sends and executes a call, and
 * call() hands over to local_setState, which treats server and client differently when the delay
 * is not zero.
 */
#include "RPC_QelBase_setState.h"

#include "object/Packet.h"
#include "object/QelBase.h"
#include "NetRole.h"

RPC_IMPLEMENT_CALL(RPC_QelBase_setState, 0x7b13321bu, RPC_SERVER | RPC_CLIENT)

void RPC_QelBase_setState::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    _stateGoto.netSerialize(packet);
    _stateLeft.netSerialize(packet);
}

void RPC_QelBase_setState::addPropertiesTo(QelBase* list) {
    _stateGoto.addPropertyTo(list, "_stateGoto");
    _stateLeft.addPropertyTo(list, "_stateLeft");
}

void RPC_QelBase_setState::call() { target->local_setState(_stateGoto.value, _stateLeft.value); }

void QelBase::netSetState(int32_t state, double delay) {
    RPC_QelBase_setState call;
    call.target = this;
    call._stateGoto.value = state;
    // The delay is narrowed to float for the local run too, since call() reads it back from this
    // field.
    call._stateLeft.value = static_cast<float>(delay);
    call.send();
    call.execute();
}

void QelBase::local_setState(int32_t s, double delay) {
    NetRole* role = NetRole::current();
    if (delay == 0.0 || !role) {
        setState(s, delay, false);
        return;
    }
    // The server performs the change when the delay runs out and tells the clients then; a
    // client holds it pending without ever reaching it by its own clock.
    if (role->bServer) {
        // Under execute this flag is set; clearing it lets client-bound calls sent from within
        // setState go out. With a delay of 2.5 the server passes 2.5 to setState, a client
        // 999999.0.
        const bool saved = role->bExecutesOnClient;
        role->bExecutesOnClient = false;
        setState(s, delay, false);
        role->bExecutesOnClient = saved;
    } else {
        const bool saved = role->bExecutesOnServer;
        role->bExecutesOnServer = false;
        setState(s, 999999.0, false);
        role->bExecutesOnServer = saved;
    }
}
