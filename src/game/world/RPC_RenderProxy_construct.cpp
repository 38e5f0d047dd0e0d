/*
 * Carries a proxy's owner from sendConstruct to local_construct, which stores it in the proxy.
 */
#include "game/world/RPC_RenderProxy_construct.h"

#include "game/world/EditorObject.h"
#include "object/PropertyPointer.h"

RPC_IMPLEMENT_CALL(RPC_RenderProxy_construct, 0x8f4c2c0au, RPC_SERVER | RPC_CLIENT)

void RPC_RenderProxy_construct::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    // The local is both input and output: it holds the owner to write, or receives the one read,
    // and is then copied back through a cast to EditorObject.
    QelBase* owner = _pOwner;
    serializeObject(packet, owner, EditorObject::classDescriptor());
    _pOwner = static_cast<EditorObject*>(owner);
}

void RPC_RenderProxy_construct::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("_pOwner", 0, &_pOwner, EditorObject::classDescriptor()));
}

void RPC_RenderProxy_construct::call() { target->local_construct(_pOwner); }

void RenderProxy::sendConstruct(EditorObject* owner) {
    RPC_RenderProxy_construct call;
    call.target = this;
    call._pOwner = owner;
    call.send();
    call.execute();
}
