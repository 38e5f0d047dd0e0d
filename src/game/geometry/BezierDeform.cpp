/*
 * Bends a picture along a Bezier path through a skin object that the path creates for itself.
 * Replication replaces the skin first, in netPostReplicate, and netPostReplicateGlobal then hands
 * it the stored settings; a later edit repeats only the handing over, once the base path has
 * summed its length again. The settings reach the strip through skin(), so nothing is applied
 * while the path has no skin of its own.
 */
#include "game/geometry/BezierDeform.h"

#include "engine/Log.h"
#include "game/geometry/BezierSkin.h"
#include "game/geometry/RPC_BezierDeform_construct.h"
#include "object/PropertyBool.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPC.h"
#include "render/Quad.h"

U3_IMPLEMENT_CLASS_ID(BezierDeform, 0x13c96f1eu, BezierPath, BasicLink)

BezierDeform::BezierDeform() { bOwnsSkin = true; }

BezierDeform::~BezierDeform() = default;

void BezierDeform::addPropertiesTo(QelBase* list) {
    BezierPath::addPropertiesTo(list);
    list->add(new PropertyPointer("pRefQuad", PROP_RESOURCE, &pRefQuad, Quad::classDescriptor()));
    list->add(new PropertyInt("deformSegments", 0, &deformSegments, INT32_MIN, MAX_SEGMENTS));
    list->add(new PropertyBool("bSkinMap1to1", 0, &bSkinMap1to1));
    list->add(new PropertyFloat("skinThicknessScale", 0, &skinThicknessScale));
    list->add(new PropertyFloat("skinBulge", 0, &skinBulge));
    list->add(new PropertyFloat("skinOffcenter", 0, &skinOffcenter));
    list->add(new PropertyRPC<RPC_BezierDeform_construct, BezierDeform>("construct", PROP_CONSTRUCTOR, this));
}

// ownSkin is not cleared when pSkin is changed elsewhere, so the comparison keeps a stale pointer
// from being handed out; callers must expect null.
BezierSkin* BezierDeform::skin() const { return ownSkin && pSkin == ownSkin ? ownSkin : nullptr; }

bool BezierDeform::hasPicture() const {
    const BezierSkin* strip = skin();
    return BezierPath::hasPicture() && strip && strip->hasStrip();
}

void BezierDeform::local_construct(Quad* quad) {
    EditorObject::local_construct();
    pRefQuad = quad;
    // A quad 128 wide gives vertices at x = -64 and 64, joined by one segment; without a quad both
    // lie at the origin and the segment has no length.
    const float w = quad ? quad->width : 0.0f;
    addVertex(V3(-w / 2.0f, 0.0f, 0.0f));
    addVertex(V3(w / 2.0f, 0.0f, 0.0f));
}

void BezierDeform::netPostReplicate() {
    A99Object::netPostReplicate();
    deleteSkin();
    ownSkin = new BezierSkin(this);
    // skin() answers only while both pointers agree, so they are set together.
    pSkin = ownSkin;
    updateVisuals();
}

void BezierDeform::netPostReplicateGlobal() {
    BezierPath::netPostReplicateGlobal();
    applySkinSettings();
}

void BezierDeform::onEdited() {
    BezierPath::onEdited();
    applySkinSettings();
}

void BezierDeform::applySkinSettings() {
    BezierSkin* s = skin();
    if (!s)
        return;
    if (!pRefQuad && !bReportedNoImage) {
        bReportedNoImage = true;
        qelLog("BezierDeform", "deformer %d has no image and draws nothing", objectUID);
    }
    s->setSegments(deformSegments);
    s->setMap1to1(bSkinMap1to1);
    s->setRefQuad(pRefQuad);
    s->setThicknessScale(skinThicknessScale);
    s->setBulge(skinBulge);
    s->setOffcenter(skinOffcenter);
    updateVisuals();
}

bool BezierDeform::getBrowsableResource(QelBase*** field, RuntimeClass** resourceClass) {
    *field = reinterpret_cast<QelBase**>(&pRefQuad);
    *resourceClass = Quad::classDescriptor();
    return true;
}
