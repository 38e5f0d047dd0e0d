#include "RPC_QelBase_add.h"

#include "object/Packet.h"
#include "object/PropertyPointer.h"
#include "object/QelBase.h"

RPC_IMPLEMENT_CALL(RPC_QelBase_add, 0x02468b57u, RPC_SERVER | RPC_CLIENT)

void RPC_QelBase_add::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    serializeObject(packet, obj, QelBase::classDescriptor());
    // A received child must be free, must not be the target or one of its ancestors, and must
    // leave the tree within the depth that data from outside may build.
    if (!packet->bWriting && target && (!obj || target->linking(obj) != QelBase::Linking::ALLOWED))
        packet->fail("an object that cannot be added");
}

void RPC_QelBase_add::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("obj", 0, &obj, QelBase::classDescriptor()));
}

void RPC_QelBase_add::call() { target->add(obj); }

void QelBase::netAdd(QelBase* child) {
    RPC_QelBase_add call;
    call.target = this;
    call.obj = child;
    call.send();
    call.execute();
}
