/*
 * Decides whether a call goes out to peers and whether it runs here, from the call's flags and the
 * current role's two execution flags. While a call runs, the role carries that call's flags, so a
 * further call sent from inside it finds the other side already covered and is not sent: the peer
 * reaches it by running the outer call.
 */
#include "RPC.h"

#include "NetRole.h"
#include "engine/Log.h"
#include "object/Packet.h"
#include "object/QelBase.h"

static RuntimeClass rpcClass(RuntimeClass::hashName("RPC"), "RPC", &rpcClass, []() -> void* { return new RPC(); });

RuntimeClass* RPC::classDescriptor() { return &rpcClass; }
RuntimeClass* RPC::getRuntimeClass() const { return &rpcClass; }

bool RPC::executeRemotely() {
    NetRole* role = NetRole::current();
    if (!role)
        return false;
    if (!bClientMayCall && !role->bServer && bExecutesOnServer && !role->bExecutesOnServer)
        QEL_ERROR("Can't call '%s' client-side.", getRuntimeClass()->name.c_str());
    if (role->bServer)
        return bExecutesOnClient && !role->bExecutesOnClient;
    return bClientMayCall && bExecutesOnServer && !role->bExecutesOnServer;
}

void RPC::send() {
    if (executeRemotely())
        NetRole::current()->sendRPC(this, nullptr);
}

void RPC::execute() {
    NetRole* role = NetRole::current();
    if (!role) {
        // A process without a role (a tool, the editor outside play) has no peers: the call
        // simply takes effect.
        call();
        return;
    }
    if (role->bServer ? !bExecutesOnServer : !bExecutesOnClient)
        return;
    // Each call object keeps the values it replaced, so nested calls restore them in reverse
    // order; one object must not be executed again from within its own call().
    savedExecutesOnServer = role->bExecutesOnServer;
    savedExecutesOnClient = role->bExecutesOnClient;
    role->bExecutesOnServer = bExecutesOnServer;
    role->bExecutesOnClient = bExecutesOnClient;
    call();
    role->bExecutesOnServer = savedExecutesOnServer;
    role->bExecutesOnClient = savedExecutesOnClient;
}

bool RPC::serializeObject(Packet* packet, QelBase*& object, const RuntimeClass* objectClass) {
    const bool present = packet->doPointer2(object);
    // A null reference passes this test. An object of the wrong class is nulled so that
    // serializeTarget's downcast never sees it.
    if (!packet->bWriting && object && !object->getRuntimeClass()->isKindOf(objectClass)) {
        packet->fail(formatString("an object named by '%s' is not a %s", getRuntimeClass()->typeName.c_str(),
                                  objectClass->typeName.c_str()));
        object = nullptr;
        return false;
    }
    return present;
}
