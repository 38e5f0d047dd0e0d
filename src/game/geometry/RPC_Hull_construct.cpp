/*
 * Carries a hull and its owning object, and passes the owner to local_construct when the call
 * runs, on the sender through execute.
 */
#include "game/geometry/RPC_Hull_construct.h"

#include "game/world/A99Object.h"
#include "object/PropertyPointer.h"

RPC_IMPLEMENT_CALL(RPC_Hull_construct, 0xefb170fdu, RPC_SERVER | RPC_CLIENT)

void RPC_Hull_construct::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    // A base-class local receives what serializeObject reads before it is cast back.
    QelBase* owner = _pRef;
    serializeObject(packet, owner, A99Object::classDescriptor());
    _pRef = static_cast<A99Object*>(owner);
}

void RPC_Hull_construct::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("_pRef", 0, &_pRef, A99Object::classDescriptor()));
}

void RPC_Hull_construct::call() { target->local_construct(_pRef); }

void Hull::sendConstruct(Hull* hull, A99Object* owner) {
    RPC_Hull_construct call;
    call.target = hull;
    call._pRef = owner;
    call.send();
    call.execute();
}
