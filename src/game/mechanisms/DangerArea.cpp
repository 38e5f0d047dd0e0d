/*
 * Implements level areas that answer containment queries, splash when a mover passes through water
 * or mud, and push loose apples out of circular hazards. Containment rejects by bounds first and
 * then tests the shape using the skin's size, so an area without a skin contains nothing. In play,
 * tick drives the apple push, while onWalkthrough adds splashes as children, which renderObject
 * draws although the area itself stays hidden. Edits go through onEdited, which derives skin,
 * scale and colour from the shape and type.
 */
#include "game/mechanisms/DangerArea.h"

#include <cmath>

#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/Angles.h"
#include "fx/EffectSplash.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/Xsect.h"
#include "game/pig/Apple.h"
#include "game/world/GameController.h"
#include "object/LiveChildren.h"
#include "object/PropertyBool.h"
#include "object/PropertyEnum.h"
#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(DangerArea, 0xa6bad06au, A99Object, BasicLink)

DangerArea::DangerArea() {
    pSkin = findResource<Skin>("editor_areas:0");
    collisionSensitivity = 0.7f;
    // The containment tests work in the area's local frame.
    bHasInvXform = true;
    updateVisuals();
}

DangerArea::~DangerArea() {}

UColor DangerArea::editorColour(int type) {
    switch (type) {
    case AREA_SLIPPERY: return UColor(0, 255, 255, 255);
    case AREA_WATER: return UColor(0, 0, 255, 255);
    case AREA_MUD: return UColor(128, 64, 0, 255);
    case AREA_ACID: return UColor(0, 255, 0, 255);
    case AREA_HAZARD: return UColor(255, 0, 0, 255);
    default: return UColor(255, 255, 255, 255);
    }
}

void DangerArea::netPostReplicate() {
    A99Object::netPostReplicate();
    if (GameController* GC = GameController::current())
        homeList = GC->dangerAreaList;
    // Gives the first edit the replicated scale to compare with. Left at 1, a circle replicated at
    // 2 whose width is then set to 1 would look like a height change and spring back to 2.
    editedScale = scale;
}

void DangerArea::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    // The editor's colour of its areaType, given again at every edit.
    showOnly(list, "color");
    list->add(new PropertyBool("bRectangularArea", 0, &bRectangularArea));
    list->add(new PropertyEnum<TypeEnum>("areaType", 0, &areaType, TYPE_COUNT));
}

bool DangerArea::containsPoint(V3 p) {
    if (!pSkin || !isPointInsideBounds(p))
        return false;
    if (bRectangularArea)
        return isPointInside(p.x, p.y, p.z);
    const float dx = p.x - boundsCenter.x, dy = p.y - boundsCenter.y, dz = p.z - boundsCenter.z;
    return sqrtf(dx * dx + dy * dy + dz * dz) < pSkin->width * 0.5f;
}

bool DangerArea::containsObject(A99Object* o) {
    if (!pSkin || !boundsIntersecting(o))
        return false;
    const float R = o->boundsRadius * o->collisionSensitivity;
    const V3 local = world2local(o->boundsCenter);
    const float c = local.x, d = local.y, z = local.z;
    const float e = pSkin->width * 0.5f, h = pSkin->height * 0.5f;
    // Converts the world reach R to local units per axis. The absolute value keeps it positive for
    // a mirrored area, and a zero scale gives no reach instead of a division by zero. With R = 20
    // and scale.x = -2, g is 10, so a skin 100 wide reaches objects up to 60 from its centre.
    const float g = scale.x != 0.0f ? R / std::fabs(scale.x) : 0.0f;
    const float f = scale.y != 0.0f ? R / std::fabs(scale.y) : 0.0f;
    if (!bRectangularArea)
        return (e + g) * (e + g) > c * c + d * d + z * z;
    if (c < -e - g || c >= e + g || d < -h - f || d >= h + f)
        return false;
    const float ac = std::fabs(c), ad = std::fabs(d);
    if (ac >= e && ad >= h) {
        const float u = (ac - e) / e, v = (ad - h) / h;
        return u * u + v * v < 1.0f;
    }
    return true;
}

void DangerArea::tick(double time, double dt) {
    A99Object::tick(time, dt);
    GameController* GC = GameController::current();
    if (!GC || GC->isEditMode())
        return;
    if (!bRectangularArea && areaType == AREA_HAZARD)
        pushLooseApples();
}

void DangerArea::pushLooseApples() {
    // An apple still where it was placed stays there; only loose ones are pushed.
    for (Apple* apple : Apple::inLevel(Apple::LOOSE)) {
        if (!collide(apple))
            continue;
        V3 n = apple->position - position;
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // An apple exactly at the area's position has no direction, so it gets a zero vector
        // rather than a division by zero. An offset of (3, 4, 0) becomes (0.6, 0.8, 0), a kick of
        // (115.2, 153.6, 0).
        n = length > 0.0f ? n * (1.0f / length) : V3(0.0f, 0.0f, 0.0f);
        Apple::kick(apple, this, n * HAZARD_PUSH_SPEED);
    }
}

void DangerArea::onWalkthrough(A99Object* mover, Xsect* hit) {
    if (areaType != AREA_WATER && areaType != AREA_MUD)
        return;
    // Size is the collision radius, not the bounds: a bounds radius of 50 at sensitivity 0.7 gives
    // 35, which is large. Exactly 30 still counts as small.
    const bool bLarge = mover->boundsRadius * mover->collisionSensitivity > LARGE_MOVER_RADIUS;
    const bool bWater = areaType == AREA_WATER;
    if (effectsDetail() >= 1 && hit && hit->hitSegment) {
        const V3 at = hit->hitPointWorld;
        const UColor colour = bWater ? UColor(204, 255, 255, 255) : UColor(128, 64, 0, 255);
        add(new EffectSplash(bLarge ? 15 : 5, at.x, at.y, at.z, 25.0f, bLarge ? 100.0f : 50.0f,
                             hit->hitSegment->normalDirection, bWater ? PI / 2.0f : PI, 2.0, 3.0, 1.0f,
                             bLarge ? 2.0f : 1.0f, colour, true));
    }
    // Sound depends on neither the detail setting nor the hit record, so it plays even when no
    // splash is added. A small mover in mud makes no sound.
    if (bWater)
        mover->playSoundAt(findResource<Sound>(bLarge ? "waterSplashLarge" : "waterSplashSmall"), false);
    else if (bLarge)
        mover->playSoundAt(findResource<Sound>("mudSplash"), false);
}

UString DangerArea::whyNotPictured() const {
    return "an area's picture follows its shape, bRectangularArea (its sheet)";
}

void DangerArea::onEdited() {
    EditorObject::onEdited();
    if (bRectangularArea) {
        pSkin = findResource<Skin>("editor_areas:0");
    } else {
        pSkin = findResource<Skin>("editor_areas:1");
        // A circle stays a circle, of the size given last: its height when that alone was given
        // (typed into 'scale.y', or an upright drag with Alt and S), else its width.
        if (scale.y != editedScale.y && scale.x == editedScale.x)
            scale.x = scale.y;
        else
            scale.y = scale.x;
    }
    // Stored only after the axes are made equal, so the next edit can tell which one changed. From
    // (1, 1), an edit to (1, 2) gives (2, 2), while (3, 2) changes both and the width wins, giving
    // (3, 3).
    editedScale = scale;
    color = editorColour(getAreaType());
    updateVisuals();
}

void DangerArea::renderObject() {
    // The area itself shows only to the editor, and only while it shows areas.
    if (isEditMode() && triggerAreasShown())
        A99Object::renderObject();
    // The splashes, in play too.
    for (QelBase* child : liveChildren(this))
        child->render();
}
