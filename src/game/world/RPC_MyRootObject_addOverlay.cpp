#include "game/world/RPC_MyRootObject_addOverlay.h"

#include "game/world/WorldHooks.h"
#include "object/PropertyPointer.h"
#include "scene/Context.h"

RPC_IMPLEMENT_CALL(RPC_MyRootObject_addOverlay, 0xc730e76fu, RPC_SERVER | RPC_CLIENT)

void RPC_MyRootObject_addOverlay::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    QelBase* overlay = obj;
    serializeObject(packet, overlay, worldHooks.overlayClass);
    obj = static_cast<Context*>(overlay);
}

void RPC_MyRootObject_addOverlay::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("obj", 0, &obj, worldHooks.overlayClass));
}

void RPC_MyRootObject_addOverlay::call() { target->local_addOverlay(obj); }

void MyRootObject::sendAddOverlay(Context* overlay) {
    RPC_MyRootObject_addOverlay call;
    call.target = this;
    call.obj = overlay;
    call.send();
    call.execute();
}
