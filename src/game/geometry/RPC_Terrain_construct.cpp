/*
 * Carries a terrain's sample count and spacing to local_construct, which does the building; the
 * sender runs the same call after sending it.
 */
#include "game/geometry/RPC_Terrain_construct.h"

#include "object/Packet.h"
#include "object/PropertyInt.h"

RPC_IMPLEMENT_CALL(RPC_Terrain_construct, 0x1820693du, RPC_SERVER | RPC_CLIENT)

void RPC_Terrain_construct::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    packet->doInt(&_segments);
    packet->doInt(&_segmentWidth);
    // The call allocates what it is told to.
    packet->inRange(_segments, 0, Terrain::MAX_SEGMENTS, "_segments");
}

void RPC_Terrain_construct::addPropertiesTo(QelBase* list) {
    // The property has the same bounds as the packet check, and local_construct then clamps the
    // count again, raising it to MIN_SEGMENTS where needed.
    list->add(new PropertyInt("_segments", 0, &_segments, 0, Terrain::MAX_SEGMENTS));
    list->add(new PropertyInt("_segmentWidth", 0, &_segmentWidth));
}

void RPC_Terrain_construct::call() { target->local_construct(_segments, _segmentWidth); }

void Terrain::sendConstruct(int32_t n, int32_t w) {
    RPC_Terrain_construct call;
    call.target = this;
    call._segments = n;
    call._segmentWidth = w;
    call.send();
    call.execute();
}
