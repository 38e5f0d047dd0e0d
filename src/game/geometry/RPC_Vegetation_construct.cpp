/*
 * Carries a plant and its picture to local_construct; sendConstruct addresses the call to the
 * plant itself, sends it, then executes it.
 */
#include "game/geometry/RPC_Vegetation_construct.h"

#include "object/Packet.h"
#include "object/PropertyPointer.h"
#include "render/Quad.h"

RPC_IMPLEMENT_CALL(RPC_Vegetation_construct, 0x7e0bf63eu, RPC_SERVER | RPC_CLIENT)

void RPC_Vegetation_construct::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    packet->doResource(_pRefQuad);
}

void RPC_Vegetation_construct::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("_pRefQuad", PROP_RESOURCE, &_pRefQuad, Quad::classDescriptor()));
}

void RPC_Vegetation_construct::call() { target->local_construct(_pRefQuad); }

// Names a missing picture in words, where planting::construct would answer the same null with a
// fatal assertion.
UString RPC_Vegetation_construct::argumentFault() const {
    return _pRefQuad ? UString() : UString("it names no picture (_pRefQuad)");
}

void Vegetation::sendConstruct(Quad* quad) {
    RPC_Vegetation_construct call;
    call.target = this;
    call._pRefQuad = quad;
    call.send();
    call.execute();
}
