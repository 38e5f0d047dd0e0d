/*
 * Carries a deformer and its image in one call: sendConstruct fills it, sends it and then executes
 * it on the sending side too.
 */
#include "game/geometry/RPC_BezierDeform_construct.h"

#include "object/Packet.h"
#include "object/PropertyPointer.h"
#include "render/Quad.h"

RPC_IMPLEMENT_CALL(RPC_BezierDeform_construct, 0x6f069806u, RPC_SERVER | RPC_CLIENT)

void RPC_BezierDeform_construct::netSerialize(Packet* packet) {
    // One routine both writes and reads, so the order of these lines is the packet's layout.
    serializeTarget(packet, target);
    packet->doResource(_pRefQuad);
}

void RPC_BezierDeform_construct::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("_pRefQuad", PROP_RESOURCE, &_pRefQuad, Quad::classDescriptor()));
}

void RPC_BezierDeform_construct::call() { target->local_construct(_pRefQuad); }

void BezierDeform::sendConstruct(BezierDeform* deform, Quad* quad) {
    RPC_BezierDeform_construct call;
    call.target = deform;
    call._pRefQuad = quad;
    call.send();
    call.execute();
}
