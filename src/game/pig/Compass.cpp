/*
 * Turns a needle, drawn over the body's picture, towards a target picked anew on each visible tick
 * of play. The base tick runs first, then findTarget chooses by compassType, and the angle goes
 * into the needle's own rotation, while updateVisuals hands it the body's transform so that both
 * move as one. Body and needle skins change together in showType, which runs after replication and
 * after each edit.
 */
#include "game/pig/Compass.h"

#include <cmath>

#include "engine/UString.h"
#include "game/pig/Apple.h"
#include "game/pig/Basket.h"
#include "game/world/GameController.h"
#include "object/LiveChildren.h"
#include "object/PropertyEnum.h"
#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(Compass, 0x305e0996u, Cargo, BasicLink)

namespace {

// Left without a square root: the limits it is compared with are squared as well.
float squaredDistance(V3 a, V3 b) {
    const V3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

} // namespace

Compass::Compass() {
    Skin* body = findResource<Skin>("compass:0");
    pSkin = body;
    V3 at = body ? body->origin : V3(0.0f, 0.0f, 0.0f);
    needle.set(findResource<Skin>("compass:1"), &at, nullptr, nullptr);
    physPointOffset = V3(0.0f, 20.0f, 0.0f);
    carryOffset = V3(0.0f, 28.0f, 0.0f);
}

Compass::~Compass() = default;

void Compass::addPropertiesTo(QelBase* list) {
    PhysicsObject::addPropertiesTo(list);
    list->add(new PropertyEnum<TypeEnum>("compassType", 0, &compassType, TYPE_COUNT));
}

void Compass::netPostReplicate() {
    Cargo::netPostReplicate();
    showType();
}

void Compass::onEdited() {
    showType();
    Cargo::onEdited();
}

UString Compass::whyNotPictured() const { return "a compass shows the pictures of its compassType (its sheet)"; }

void Compass::showType() {
    // A type from outside the table keeps the skins it has.
    const int type = static_cast<int>(compassType);
    if (type < 0 || type >= TYPE_COUNT)
        return;
    // The sheet holds the skins in pairs, body first: type 1 takes compass:2 for the body and
    // compass:3 for the needle.
    pSkin = findResource<Skin>(formatString("compass:%d", 2 * type));
    needle.set(findResource<Skin>(formatString("compass:%d", 2 * type + 1)), nullptr, nullptr, nullptr);
}

A99Object* Compass::findTarget() {
    GameController* GC = GameController::current();
    if (!GC)
        return nullptr;
    switch (compassType) {
    case COMPASS_APPLE: {
        // The nearest apple beyond arm's length; with every apple that near, the farthest.
        A99Object* nearest = nullptr;
        float nearestDistance = SEARCH_LIMIT_SQUARED;
        A99Object* farthest = nullptr;
        // Starts below zero so that even an apple at the compass's own position, at distance 0,
        // can be the fallback.
        float farthestDistance = -1.0f;
        for (Apple* apple : Apple::inLevel(Apple::UNSPOILED | Apple::UNSLOTTED)) {
            const float d = squaredDistance(apple->position, position);
            // The near limit is 300 units squared. With apples 200 and 400 away the one at 400
            // wins (160000 > 90000); with apples only at 100 and 200 neither passes and the
            // fallback gives the one at 200.
            if (d > NEAR_APPLE_SQUARED && d < nearestDistance) {
                nearest = apple;
                nearestDistance = d;
            }
            if (d > farthestDistance) {
                farthest = apple;
                farthestDistance = d;
            }
        }
        return nearest ? nearest : farthest;
    }
    case COMPASS_BASKET: {
        if (!GC->cargoList)
            return nullptr;
        A99Object* nearest = nullptr;
        float nearestDistance = SEARCH_LIMIT_SQUARED;
        for (Basket* basket : liveChildren<Basket>(GC->cargoList)) {
            // A carried basket is no target, so the needle moves on to the next free one, or hides
            // when none is left.
            if (basket->carriedBy)
                continue;
            const float d = squaredDistance(basket->position, position);
            if (d < nearestDistance) {
                nearest = basket;
                nearestDistance = d;
            }
        }
        return nearest;
    }
    case COMPASS_HOUSE: return GC->houseIfAny();
    default: return nullptr;
    }
}

void Compass::tick(double time, double dt) {
    Cargo::tick(time, dt);
    GameController* GC = GameController::current();
    if (!GC || GC->isEditMode() || !bVisible)
        return;
    A99Object* target = findTarget();
    if (!target) {
        // Hidden only until a later tick finds a target again, for example when a basket is put
        // down.
        needle.bHidden = true;
        return;
    }
    needle.bHidden = false;
    // The needle turns in the compass's frame, which may be turned (a carrying pig leans) or
    // mirrored.
    needle.rotation.z = angleInFrame(target->position - position);
    needle.updateVisuals();
}

void Compass::updateVisuals() {
    A99Object::updateVisuals();
    // Taken after the base call, so that the needle gets the transform the body has just been
    // given.
    needle.setPostXform(xform);
    needle.updateVisuals();
}

void Compass::renderObject() {
    A99Object::renderObject();
    needle.draw();
}
