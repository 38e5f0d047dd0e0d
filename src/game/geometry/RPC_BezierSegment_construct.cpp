/*
 * Carries a path segment together with its path and two vertices, and binds them when the call
 * runs. sendConstruct sends the filled call before executing it locally.
 */
#include "game/geometry/RPC_BezierSegment_construct.h"

#include "game/geometry/BezierPath.h"
#include "object/PropertyPointer.h"

RPC_IMPLEMENT_CALL(RPC_BezierSegment_construct, 0x144c541cu, RPC_SERVER | RPC_CLIENT)

void RPC_BezierSegment_construct::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    // serializeObject may replace the pointer it is given and works on QelBase pointers, so each
    // member passes through a base-class local and is cast back. The descriptor names the class
    // which that unchecked cast relies on.
    QelBase* path = _pPath;
    QelBase* from = _v1;
    QelBase* to = _v2;
    serializeObject(packet, path, BezierPath::classDescriptor());
    serializeObject(packet, from, BezierVertex::classDescriptor());
    serializeObject(packet, to, BezierVertex::classDescriptor());
    _pPath = static_cast<BezierPath*>(path);
    _v1 = static_cast<BezierVertex*>(from);
    _v2 = static_cast<BezierVertex*>(to);
}

void RPC_BezierSegment_construct::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("_pPath", 0, &_pPath, BezierPath::classDescriptor()));
    list->add(new PropertyPointer("_v1", 0, &_v1, BezierVertex::classDescriptor()));
    list->add(new PropertyPointer("_v2", 0, &_v2, BezierVertex::classDescriptor()));
}

void RPC_BezierSegment_construct::call() {
    target->pPath = _pPath;
    target->v1.set(_v1);
    target->v2.set(_v2);
}

void BezierSegment::sendConstruct(BezierSegment* segment, BezierPath* path, BezierVertex* from, BezierVertex* to) {
    RPC_BezierSegment_construct call;
    call.target = segment;
    call._pPath = path;
    call._v1 = from;
    call._v2 = to;
    call.send();
    call.execute();
}
