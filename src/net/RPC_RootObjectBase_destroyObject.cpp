/*
 * Sends the peers the object to destroy, then has the root destroy it here.
 */
#include "RPC_RootObjectBase_destroyObject.h"

#include "object/PropertyPointer.h"

RPC_IMPLEMENT_CALL(RPC_RootObjectBase_destroyObject, 0x4472ef3au, RPC_SERVER | RPC_CLIENT)

void RPC_RootObjectBase_destroyObject::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    // Null is accepted here, unlike for the target; local_destroyObject ignores it.
    serializeObject(packet, o, QelBase::classDescriptor());
}

void RPC_RootObjectBase_destroyObject::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("o", 0, &o, QelBase::classDescriptor()));
}

void RPC_RootObjectBase_destroyObject::call() { target->local_destroyObject(o); }

void RootObjectBase::sendDestroyObject(QelBase* object) {
    RPC_RootObjectBase_destroyObject call;
    call.target = this;
    call.o = object;
    // Must precede execute, which deletes the object: its reference has to be written while it
    // still exists.
    call.send();
    call.execute();
}
