#pragma once
// What the planted objects (Vegetation and VegetationBend) share, for a class with their
// planting fields (pTerrain, pRefQuad, rectShrink, terrainDeltaX, terrainHoverY): a planted
// object is cut from a reference image and keeps its height above the terrain and its x offset
// from it through every edit of the terrain or of itself.
#include "engine/Log.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/Vegetation.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"
#include "object/PropertyReference.h"
#include "render/Quad.h"

namespace planting {

// The planting's properties, in the order level files hold them: the terrain, the image, the
// four cuts (fractions of left, top, right, bottom) and the two offsets.
template <class Planted>
void addProperties(QelBase* list, Planted* planted) {
    list->add(new PropertyReference<Terrain>("pTerrain", PROP_RAWPOINTER, &planted->pTerrain));
    list->add(new PropertyPointer("pRefQuad", PROP_RESOURCE, &planted->pRefQuad, Quad::classDescriptor()));
    PropertyContainer* shrink = new PropertyContainer("rectShrink", 0);
    shrink->add(new PropertyFloat("left", 0, &planted->rectShrink[0]));
    shrink->add(new PropertyFloat("top", 0, &planted->rectShrink[1]));
    shrink->add(new PropertyFloat("right", 0, &planted->rectShrink[2]));
    shrink->add(new PropertyFloat("bottom", 0, &planted->rectShrink[3]));
    list->add(shrink);
    list->add(new PropertyFloat("terrainHoverY", 0, &planted->terrainHoverY));
    list->add(new PropertyFloat("terrainDeltaX", 0, &planted->terrainDeltaX));
}

// The construction: takes the image (not null).
template <class Planted>
void construct(Planted* planted, Quad* quad) {
    planted->EditorObject::local_construct();
    if (!quad)
        qelFatalAssert("local_construct", __FILE__, __LINE__, "Assertion failed.", "pRefQuad!=NULL");
    planted->pRefQuad = quad;
}

// A move: records the offsets from the terrain, then moves; the base setter ends in onEdited,
// which plants the object again.
template <class Planted>
void moveTo(Planted* planted, V3 p) {
    if (const Terrain* terrain = planted->pTerrain.get())
        Vegetation::recordPlanting(terrain, p, &planted->terrainDeltaX, &planted->terrainHoverY);
    planted->EditorObject::setPosition(p);
}

// After an edit and the re-cut sprite: stands the object on the terrain as it is now.
template <class Planted>
void replant(Planted* planted) {
    if (const Terrain* terrain = planted->pTerrain.get()) {
        planted->position =
            Vegetation::plantedPosition(terrain, planted->position, planted->terrainDeltaX, planted->terrainHoverY);
        planted->updateVisuals();
    }
}

// The resource the editor's browser sets: the image.
template <class Planted>
bool browsableImage(Planted* planted, QelBase*** field, RuntimeClass** resourceClass) {
    *field = reinterpret_cast<QelBase**>(&planted->pRefQuad);
    *resourceClass = Quad::classDescriptor();
    return true;
}

} // namespace planting
