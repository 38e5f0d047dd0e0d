/*
 * Carries a bending plant and its picture to local_construct, sending the call first and then
 * executing it locally.
 */
#include "game/geometry/RPC_VegetationBend_construct.h"

#include "object/Packet.h"
#include "object/PropertyPointer.h"
#include "render/Quad.h"

RPC_IMPLEMENT_CALL(RPC_VegetationBend_construct, 0xae3d0bb7u, RPC_SERVER | RPC_CLIENT)

void RPC_VegetationBend_construct::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    packet->doResource(_pRefQuad);
}

void RPC_VegetationBend_construct::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("_pRefQuad", PROP_RESOURCE, &_pRefQuad, Quad::classDescriptor()));
}

void RPC_VegetationBend_construct::call() { target->local_construct(_pRefQuad); }

// A null picture is the one fault reported here, since the shared planting::construct stops on it
// with a fatal assertion instead of a message about the call.
UString RPC_VegetationBend_construct::argumentFault() const {
    return _pRefQuad ? UString() : UString("it names no picture (_pRefQuad)");
}

void VegetationBend::sendConstruct(Quad* quad) {
    RPC_VegetationBend_construct call;
    call.target = this;
    call._pRefQuad = quad;
    call.send();
    call.execute();
}
