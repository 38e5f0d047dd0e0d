/*
 * Keeps a bending sprite planted on a terrain and sets its bend to a base angle plus the y
 * position of a spring. Edits and replication go through refreshBendQuad, which builds or reuses
 * the strip from the reference image; tick then only changes the bend. A push on the hull sets the
 * spring's force, which the spring's next tick can turn into swing. strip() guards each use of the
 * strip, since it is absent without an image.
 */
#include "game/geometry/VegetationBend.h"

#include <algorithm>
#include <cmath>

#include "engine/Angles.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/BendQuad.h"
#include "game/geometry/RPC_VegetationBend_construct.h"
#include "game/geometry/Planting.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/Vegetation.h"
#include "object/Event.h"
#include "object/PropertyBool.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyRPC.h"
#include "object/PropertySubObject.h"
#include "render/Quad.h"
#include "scene/Context.h"
#include "scene/EventManager.h"

U3_IMPLEMENT_CLASS_ID(VegetationBend, 0x2ad1388fu, A99Object, BasicLink)

namespace {
// Alignments of Skin::setOrigin.
constexpr int ORIGIN_LEFT_MIDDLE = 4;

} // namespace

VegetationBend::VegetationBend() {
    material = MATERIAL_LEAVES;
    bOwnsSkin = true;
    collisionSensitivity = 0.5f;
    // A push is turned into the strip's own frame.
    bHasInvXform = true;
    spring.mass = 0.01f;
    spring.k = 2.0f;
    spring.damping = 10.0f;
    spring.restPoint = V3(0.0f, 0.0f, 0.0f);
    // The strip bends along its own x axis; turned a quarter it stands upright.
    rotation.z = 1.5707964f;
    updateVisuals();
}

VegetationBend::~VegetationBend() { pTerrain.set(nullptr); }

void VegetationBend::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertySubObject("spring", 0, &spring));
    planting::addProperties(list, this);
    // The low end is open because refreshBendQuad raises counts below 1 to 1.
    list->add(new PropertyInt("bendSegments", 0, &bendSegments, INT32_MIN, MAX_SEGMENTS));
    list->add(new PropertyFloat("baseBendAngle", 0, &baseBendAngle));
    list->add(new PropertyBool("bRotate90", 0, &bRotate90));
    list->add(new PropertyRPC<RPC_VegetationBend_construct, VegetationBend>("construct", PROP_CONSTRUCTOR, this));
}

void VegetationBend::local_construct(Quad* quad) { planting::construct(this, quad); }

// Compares the two pointers without following them: if another skin has taken pSkin's place,
// ownStrip may point to a deleted strip and must not be used.
BendQuad* VegetationBend::strip() const { return ownStrip && pSkin == ownStrip ? ownStrip : nullptr; }

void VegetationBend::netPostReplicate() {
    A99Object::netPostReplicate();
    deleteSkin();
    ownStrip = new BendQuad();
    pSkin = ownStrip;
    refreshBendQuad();
}

void VegetationBend::refreshBendQuad() {
    if (!pRefQuad) {
        // A level file may lack the image; without it the object shows only its editor icon.
        if (!bReportedNoImage) {
            bReportedNoImage = true;
            qelLog("VegetationBend", "plant %d has no image and draws nothing", objectUID);
        }
        // Only the object's own strip is deleted here; a skin from elsewhere stays in place.
        if (strip())
            deleteSkin();
        ownStrip = nullptr;
        updateVisuals();
        return;
    }
    if (!strip()) {
        deleteSkin();
        ownStrip = new BendQuad();
        pSkin = ownStrip;
    }
    // Fewer than one column pair is taken as one (the strip itself keeps at least two).
    ownStrip->segments = std::max(bendSegments, 1);
    // The segment count must be set before the vertices are made from it.
    ownStrip->initVertices();
    Vegetation::cutQuad(ownStrip, pRefQuad, rectShrink);
    ownStrip->bRotate90 = bRotate90;
    // cutQuad has already sized the strip, but before bRotate90 was copied, so the size is taken
    // again.
    ownStrip->updateSize();
    // This drops the current swing; outside the editor the next tick adds it back.
    ownStrip->setBend(baseBendAngle);
    ownStrip->rebuild();
    ownStrip->setOrigin(ORIGIN_LEFT_MIDDLE);
    updateVisuals();
}

void VegetationBend::setPosition(V3 p) { planting::moveTo(this, p); }

void VegetationBend::onEdited() {
    EditorObject::onEdited();
    refreshBendQuad();
    planting::replant(this);
}

bool VegetationBend::getBrowsableResource(QelBase*** field, RuntimeClass** resourceClass) {
    return planting::browsableImage(this, field, resourceClass);
}

void VegetationBend::mirror(bool leftToRight) { A99Object::mirror(!leftToRight); }

void VegetationBend::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode())
        return;
    spring.tick(time, dt);
    BendQuad* s = strip();
    if (!s)
        return;
    const float angle = baseBendAngle + spring.position.y;
    // Compared with the bend last applied, not with the last tick's angle, so slow changes add up:
    // at 0.0006 a tick the first is skipped and the second, now 0.0012 away, is applied.
    if (std::fabs(angle - s->bend) > BEND_EPSILON) {
        s->setBend(angle);
        updateVisuals();
    }
}

void VegetationBend::applyForceToHull(A99Object* source, V3 point, V3 pointBelow) {
    BendQuad* s = strip();
    if (!s)
        return;
    const V3 la = world2local(point);
    const V3 lb = world2local(pointBelow);
    const V3 d = lb - la;
    const float w = s->width;
    const float h = s->height;
    // The lever runs from the local point (-w/2, 0) to the pusher.
    const V3 lever(la.x + w / 2.0f, la.y, la.z);
    const float length = std::sqrt(lever.x * lever.x + lever.y * lever.y + lever.z * lever.z);
    const float reach = std::sqrt(w * w + (h / 2.0f) * (h / 2.0f));
    if (reach <= 0.0f)
        return;
    const V3 n = normalize(lever);
    // The z part of the cross product of lever and d, divided by reach. With w 100, h 40, lever
    // (50, 20) and d (-1, 0) it is 20 / 102, about 0.2. The force is assigned, not added, so of
    // several pushes before a spring tick the last one counts.
    spring.force.y = (d.y * n.x - d.x * n.y) * length / reach;
}

bool VegetationBend::onEvent(Event* event) {
    QelInput* input = qel ? qel->input : nullptr;
    if (event->code == EVENT_DRAG && input && isEditMode() && input->keys[key::DIK_B] &&
        input->modifiers == QelInput::MOD_NONE) {
        Context* screen = findContextIfAny();
        if (screen) {
            const V3 before = screen->mouseWorldPosPrev - position;
            const V3 now = screen->mouseWorldPos - position;
            // The base angle turns by the angle the mouse swept around the plant's position. A
            // sweep across the negative x axis jumps by a full turn, which the wrap below removes:
            // from 3.1 to -3.1 gives -6.2, and that becomes about 0.08.
            float angle = baseBendAngle + (std::atan2(now.y, now.x) - std::atan2(before.y, before.x));
            // Into [-π, π] in one step: a level's angle may be too far out for turns taken off
            // one at a time; one that is no number starts again upright.
            if (angle > PI || angle < -PI)
                angle -= TWO_PI * std::floor((angle + PI) / TWO_PI);
            if (!(angle >= -PI && angle <= PI))
                angle = 0.0f;
            baseBendAngle = angle;
            if (qel->eventManager)
                qel->eventManager->sendEvent(EVENT_VALUE_CHANGED, this, nullptr);
            else
                refresh();
            // The drag is used up here, so the base class does not act on it too.
            return true;
        }
    }
    return A99Object::onEvent(event);
}
