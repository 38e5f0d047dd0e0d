#include "game/geometry/Vegetation.h"

#include "engine/Log.h"
#include "engine/Truncate.h"
#include "game/geometry/RPC_Vegetation_construct.h"
#include "game/geometry/Planting.h"
#include "game/geometry/Terrain.h"
#include "object/PropertyRPC.h"
#include "render/Quad.h"
#include "render/Texture.h"

U3_IMPLEMENT_CLASS_ID(Vegetation, 0xd38f1056u, A99Object, BasicLink)

namespace {

// Alignments of Skin::setOrigin.
constexpr int ORIGIN_BOTTOM_CENTRE = 2;

} // namespace

Vegetation::Vegetation() {
    material = MATERIAL_LEAVES;
    bOwnsSkin = true;
}

Vegetation::~Vegetation() { pTerrain.set(nullptr); }

void Vegetation::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    planting::addProperties(list, this);
    list->add(new PropertyRPC<RPC_Vegetation_construct, Vegetation>("construct", PROP_CONSTRUCTOR, this));
}

void Vegetation::local_construct(Quad* quad) { planting::construct(this, quad); }

void Vegetation::cutQuad(Quad* skin, const Quad* image, const float shrink[4]) {
    const ImageRect& r = image->pixelRect;
    // The shrink factors come from level files, and a cut may lie anywhere: it is worked out in
    // floating point and held to 2^24 pixels either way, so that it is an int and the widths
    // and heights taken between two cuts are ints too.
    const auto cut = [](float x) { return truncateHeld(x, -CUT_LIMIT, CUT_LIMIT); };
    const auto span = [](int32_t from, int32_t to) { return static_cast<float>(int64_t(to) - from); };
    const int32_t left = cut(r.left + span(r.left, r.right) * shrink[0]);
    const int32_t right = cut(r.right - span(left, r.right) * shrink[2]);
    const int32_t top = cut(r.top + span(r.top, r.bottom) * shrink[1]);
    const int32_t bottom = cut(r.bottom - span(top, r.bottom) * shrink[3]);
    skin->pTexture = image->pTexture;
    skin->pixelRect = ImageRect(left, top, bottom, right);
    if (skin->pTexture)
        skin->setUVFromPixelRect(skin->pTexture);
    skin->updateSize();
}

void Vegetation::recordPlanting(const Terrain* terrain, V3 p, float* deltaX, float* hoverY) {
    float ground = 0.0f;
    terrain->getHeightAt(p.x, &ground, nullptr, nullptr);
    *hoverY = p.y - ground;
    *deltaX = p.x - terrain->position.x;
}

V3 Vegetation::plantedPosition(const Terrain* terrain, V3 p, float deltaX, float hoverY) {
    // The ground is read where the object will stand, so that a terrain moved sideways carries
    // it at its height in the same edit.
    const float x = terrain->position.x + deltaX;
    float ground = 0.0f;
    terrain->getHeightAt(x, &ground, nullptr, nullptr);
    return V3(x, ground + hoverY, p.z);
}

void Vegetation::netPostReplicate() {
    A99Object::netPostReplicate();
    deleteSkin();
    ownQuad = new Quad();
    pSkin = ownQuad;
    refreshQuad();
}

void Vegetation::refreshQuad() {
    if (!pRefQuad) {
        // A level file may lack the image; without it the object shows only its editor icon.
        if (!bReportedNoImage) {
            bReportedNoImage = true;
            qelLog("Vegetation", "plant %d has no image and draws nothing", objectUID);
        }
        if (ownQuad && pSkin == ownQuad)
            deleteSkin();
        ownQuad = nullptr;
        updateVisuals();
        return;
    }
    if (!ownQuad || pSkin != ownQuad) {
        deleteSkin();
        ownQuad = new Quad();
        pSkin = ownQuad;
    }
    cutQuad(ownQuad, pRefQuad, rectShrink);
    ownQuad->setOrigin(ORIGIN_BOTTOM_CENTRE);
    updateVisuals();
}

void Vegetation::setPosition(V3 p) { planting::moveTo(this, p); }

void Vegetation::onEdited() {
    EditorObject::onEdited();
    refreshQuad();
    planting::replant(this);
}

bool Vegetation::getBrowsableResource(QelBase*** field, RuntimeClass** resourceClass) {
    return planting::browsableImage(this, field, resourceClass);
}
