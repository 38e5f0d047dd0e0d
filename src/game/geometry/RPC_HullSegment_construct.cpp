/*
 * Carries a hull segment with its hull, start vertex and end vertex, and hands them to
 * local_construct when the call runs.
 */
#include "game/geometry/RPC_HullSegment_construct.h"

#include "game/geometry/Hull.h"
#include "game/geometry/HullVertex.h"
#include "object/PropertyPointer.h"

RPC_IMPLEMENT_CALL(RPC_HullSegment_construct, 0x2956ea30u, RPC_SERVER | RPC_CLIENT)

void RPC_HullSegment_construct::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    // The base-class local is needed because serializeObject can replace the pointer; the result
    // is cast back to the class named by the descriptor.
    QelBase* hull = _pHull;
    serializeObject(packet, hull, Hull::classDescriptor());
    _pHull = static_cast<Hull*>(hull);
    QelBase* start = _v1;
    serializeObject(packet, start, HullVertex::classDescriptor());
    _v1 = static_cast<HullVertex*>(start);
    QelBase* end = _v2;
    serializeObject(packet, end, HullVertex::classDescriptor());
    _v2 = static_cast<HullVertex*>(end);
}

void RPC_HullSegment_construct::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("_pHull", 0, &_pHull, Hull::classDescriptor()));
    list->add(new PropertyPointer("_v1", 0, &_v1, HullVertex::classDescriptor()));
    list->add(new PropertyPointer("_v2", 0, &_v2, HullVertex::classDescriptor()));
}

void RPC_HullSegment_construct::call() { target->local_construct(_pHull, _v1, _v2); }

// The start and end order gives the edge its direction. Terrain::local_construct registers the
// segment and both vertices before it comes here.
void HullSegment::sendConstruct(HullSegment* segment, Hull* hull, HullVertex* start, HullVertex* end) {
    RPC_HullSegment_construct call;
    call.target = segment;
    call._pHull = hull;
    call._v1 = start;
    call._v2 = end;
    call.send();
    call.execute();
}
