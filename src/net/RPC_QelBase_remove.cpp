/*
 * Replicates taking a child from its parent: netRemove writes both references for the peers, then
 * executes the removal here.
 */
#include "RPC_QelBase_remove.h"

#include "object/Packet.h"
#include "object/PropertyPointer.h"
#include "object/QelBase.h"

RPC_IMPLEMENT_CALL(RPC_QelBase_remove, 0x98af025cu, RPC_SERVER | RPC_CLIENT)

void RPC_QelBase_remove::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    serializeObject(packet, obj, QelBase::classDescriptor());
    // Checked only when reading, before call() uses the pair: the child must exist and hang
    // directly under the target, so a grandchild is refused.
    if (!packet->bWriting && target && (!obj || obj->parent != target))
        packet->fail("an object that is not a child of the target");
}

void RPC_QelBase_remove::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("obj", 0, &obj, QelBase::classDescriptor()));
}

void RPC_QelBase_remove::call() { target->remove(obj); }

void QelBase::netRemove(QelBase* child) {
    RPC_QelBase_remove call;
    call.target = this;
    call.obj = child;
    call.send();
    call.execute();
}
