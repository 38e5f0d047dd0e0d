#include "game/geometry/RPC_TerrainDeco_construct.h"

#include "game/geometry/Terrain.h"
#include "object/Packet.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "render/Quad.h"

RPC_IMPLEMENT_CALL(RPC_TerrainDeco_construct, 0x6a482018u, RPC_SERVER | RPC_CLIENT)

void RPC_TerrainDeco_construct::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    QelBase* terrain = _pTerrain;
    serializeObject(packet, terrain, Terrain::classDescriptor());
    _pTerrain = static_cast<Terrain*>(terrain);
    packet->doResource(_pSkinRefQuad);
    packet->doInt(&_skinSegments);
    packet->doInt(&_skinFlags);
    // The call is run with what it carries: a strip of at least one pair and at most the most.
    packet->inRange(_skinSegments, 1, TerrainDeco::MAX_SEGMENTS, "_skinSegments");
}

void RPC_TerrainDeco_construct::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("_pTerrain", 0, &_pTerrain, Terrain::classDescriptor()));
    list->add(new PropertyPointer("_pSkinRefQuad", PROP_RESOURCE, &_pSkinRefQuad, Quad::classDescriptor()));
    // Level files keep the call's arguments as they were when the strip was made: 0 when the
    // level was not made by this call.
    list->add(new PropertyInt("_skinSegments", 0, &_skinSegments, 0, TerrainDeco::MAX_SEGMENTS));
    list->add(new PropertyInt("_skinFlags", 0, &_skinFlags));
}

void RPC_TerrainDeco_construct::call() { target->local_construct(_pTerrain, _pSkinRefQuad, _skinSegments, _skinFlags); }

UString RPC_TerrainDeco_construct::argumentFault() const {
    if (!_pSkinRefQuad)
        return "it names no frame picture (_pSkinRefQuad)";
    if (_skinSegments < 1)
        return "its strip has no pairs (_skinSegments is below 1)";
    return UString();
}

void TerrainDeco::sendConstruct(Terrain* terrain, Quad* quad, int32_t segments, int32_t flags) {
    RPC_TerrainDeco_construct call;
    call.target = this;
    call._pTerrain = terrain;
    call._pSkinRefQuad = quad;
    call._skinSegments = segments;
    call._skinFlags = flags;
    call.send();
    call.execute();
}
