/*
 * Carries an overlay from sendAddOverlay to the target's local_addOverlay, naming it in the packet
 * as an object after the target.
 */
#include "game/world/RPC_MyRootObject_addOverlay.h"

#include "object/PropertyPointer.h"

RPC_IMPLEMENT_CALL(RPC_MyRootObject_addOverlay, 0xc730e76fu, RPC_SERVER | RPC_CLIENT)

void RPC_MyRootObject_addOverlay::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    // serializeObject takes a QelBase pointer by reference, which obj cannot bind to, so a local
    // goes in and its result is cast back.
    QelBase* overlay = obj;
    serializeObject(packet, overlay, ContextOverlay::classDescriptor());
    obj = static_cast<ContextOverlay*>(overlay);
}

void RPC_MyRootObject_addOverlay::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("obj", 0, &obj, ContextOverlay::classDescriptor()));
}

void RPC_MyRootObject_addOverlay::call() { target->local_addOverlay(obj); }

void MyRootObject::sendAddOverlay(ContextOverlay* overlay) {
    RPC_MyRootObject_addOverlay call;
    call.target = this;
    call.obj = overlay;
    call.send();
    call.execute();
}
