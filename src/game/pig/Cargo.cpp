/*
 * Moves an object that is carried, rides the ground or falls. Each tick outside edit mode takes
 * one of these paths: a carrier comes first, then a ground segment, and without either the object
 * falls until a slow bounce on a segment that is not steep gives it ground. setCarriedBy switches
 * between carried and free. physPoint is the point that collides and position the one that is
 * drawn, physPointOffset away from it, so code that moves one must bring the other along.
 */
#include "game/pig/Cargo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Angles.h"
#include "engine/Log.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/Xsect.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "game/world/Hazard.h"

U3_IMPLEMENT_CLASS_ID(Cargo, 0x04f38d2cu, PhysicsObject, BasicLink)

namespace {

// The angle in (-pi, pi].
float wrapHalfTurn(float a) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 3.5 pi
    // becomes 1.5 pi and then -0.5 pi.
    a = std::fmod(a, 2.0f * PI);
    if (a <= -PI)
        a += 2.0f * PI;
    else if (a > PI)
        a -= 2.0f * PI;
    return a;
}

} // namespace

Cargo::Cargo() { collisionSensitivity = 0.75f; }

Cargo::~Cargo() = default;

void Cargo::netPostReplicate() {
    A99Object::netPostReplicate();
    if (GameController* GC = GameController::current())
        homeList = GC->cargoList;
    startPosition = physPoint.position;
}

V3 Cargo::drawnOffset() const {
    const A99Object* carrier = carriedBy.get();
    if (!carrier)
        return V3(0.0f, 0.0f, 0.0f);
    // The carrier's own offset is taken over, so stacked carriers add up and the cargo stays with
    // its carrier as drawn.
    V3 offset = carrier->drawnOffset();
    if (const PigVisuals* pig = dynamic_cast<const PigVisuals*>(carrier))
        offset.y -= pig->carriedPress;
    return offset;
}

void Cargo::onEdited() {
    PhysicsObject::onEdited();
    physPoint.position = physPoint.oldPosition = position - physPointOffset;
}

Cargo::CarriedParams Cargo::getCarriedParams(Cargo* item) {
    A99Object* carrier = item->carriedBy.get();
    if (!carrier)
        qelFatalAssert(__func__, __FILE__, __LINE__, "Assertion failed.", "carriedBy!=NULL");
    // Only the pig scales what it carries (smaller as it squeezes through the house's door).
    const float k = IS_KIND_OF(carrier, Pig) ? static_cast<Pig*>(carrier)->carryScale : 1.0f;
    // Only the hold shrinks, not physPointOffset: at scale 0.5 a carryOffset of 33 and an offset
    // of 15 put the position at 16.5 + 15 = 31.5.
    const V3 o = item->carryOffset * k;
    CarriedParams params;
    params.point = carrier->local2world(o);
    params.position = carrier->local2world(o + item->physPointOffset);
    params.angle = wrapHalfTurn(carrier->rotation.z);
    return params;
}

// A null carrier puts the item down; going from one carrier to another runs both halves, the
// putting down first.
void Cargo::setCarriedBy(Cargo* item, A99Object* carrier) {
    if (A99Object* old = item->carriedBy.get()) {
        // Put down where the way from the carrier is clear: never through a wall.
        V3 from = IS_KIND_OF(old, PhysicsObject) ? static_cast<PhysicsObject*>(old)->physPoint.position : old->position;
        V3 to = item->physPoint.position;
        Xsect solver(from.x, from.y, from.z, to.x, to.y, to.z, 0);
        solver.considerAllHulls();
        if (solver.checkHits()) {
            solver.handleHit(Xsect::RESPONSE_STOP);
            to = solver.endPointWorld;
        }
        item->physPoint.position = item->physPoint.oldPosition = to;
        item->velocity = V3(0.0f, 0.0f, 0.0f);
        item->carriedTurn.setTarget(0.0f, 0.0f);
        // Without ground the next free tick falls, and fall also turns the item back towards angle
        // 0.
        item->setGroundSegment(nullptr);
    }
    item->bMoved = true;
    item->carriedBy.set(carrier);
    if (carrier) {
        item->setProxyParent(carrier);
        // Both motions start from where the item is now, so it glides into the hold instead of
        // jumping there.
        item->carriedMotion.set(item->position);
        item->carriedTurn.set(item->rotation.z);
        // The tick aims both at the carrier's hold every frame.
        item->carriedMotion.setTarget(V3(0.0f, 0.0f, 0.0f));
        item->carriedTurn.setTarget(0.0f, 0.0f);
    }
}

void Cargo::tick(double time, double dt) {
    A99Object::tick(time, dt);
    GameController* GC = GameController::current();
    if (!GC || GC->isEditMode())
        return;

    if (carriedBy) {
        followCarrier(dt);
        updateVisuals();
        return;
    }
    if (groundSegment)
        rideGround();
    else
        fall(dt);
    position = physPoint.position + rotateAboutZ(physPointOffset, carriedTurn.value);
    rotation.z = carriedTurn.value;
    updateVisuals();
    if (groundSegment)
        returnIfLost();
}

void Cargo::followCarrier(double dt) {
    const CarriedParams params = getCarriedParams(this);
    carriedMotion.changeTarget(params.position);
    carriedTurn.changeTarget(params.angle);
    carriedMotion.tick(0.0, dt);
    carriedTurn.tick(0.0, dt);
    // The collision point is at the hold at once while the drawn position still eases towards it;
    // putting down therefore checks the way to the real hold.
    physPoint.position = physPoint.oldPosition = params.point;
    position = carriedMotion.value;
    rotation.z = carriedTurn.value;
    if (bMirror)
        scale = V3(carriedBy->scale.x < 0.0f ? -1.0f : 1.0f, 1.0f, 1.0f);
}

void Cargo::fall(double dt) {
    // Velocity is updated first, so the step already uses the new speed.
    velocity.y += GRAVITY * static_cast<float>(dt);
    physPoint.oldPosition = physPoint.position;
    physPoint.position += velocity * static_cast<float>(dt);
    const V3 from = physPoint.oldPosition, to = physPoint.position;
    // Solid hulls only; every hull of the level is a candidate, not just those near the start.
    Xsect solver(from.x, from.y, from.z, to.x, to.y, to.z, 0);
    solver.considerAllHulls();
    // Each hit bends the rest of the step's path, which is then tested again, so one step can
    // bounce several times.
    while (solver.checkHits()) {
        HullSegment* segment = solver.hitSegment;
        A99Object* owner = segment->pHull ? segment->pHull->pRef.get() : nullptr;
        solver.handleHit(Xsect::RESPONSE_REFLECT);
        physPoint.position = solver.endPointWorld;
        float v = velocity.length();
        float restitution = RESTITUTION;
        // The order of the tests matters: a loud hit never lands, and steepness is asked before
        // landing, so a steep segment never becomes ground. Speeds from LANDING_SPEED up to
        // LOUD_BOUNCE_SPEED just lose speed by RESTITUTION.
        if (v > LOUD_BOUNCE_SPEED) {
            v = std::min(v, MAX_BOUNCE_SPEED);
            if (owner)
                playFootstepSound(owner->material, false);
        } else if (segment->isSteep()) {
            restitution = STEEP_RESTITUTION;
        } else if (v < LANDING_SPEED) {
            restitution = STEEP_RESTITUTION;
            setGroundSegment(segment);
        }
        // The solver gives only the new direction; the speed is the one before the hit, capped and
        // scaled above.
        velocity = solver.moveDirection * (v * restitution);
    }
    carriedTurn.tick(0.0, dt);
}

void Cargo::returnIfLost() {
    GameController* GC = GameController::current();
    bool bLost = position.y < GC->playingArea.bottom;
    if (!bLost) {
        Hazard* area = findDangerAreaAt(physPoint.position);
        bLost = area && Hazard::isDeadlyType(area->hazardType());
    }
    if (!bLost)
        return;
    // The cargo starts again at rest and without ground, so it falls from its start position as it
    // would after being put down.
    physPoint.position = physPoint.oldPosition = startPosition;
    velocity = V3(0.0f, 0.0f, 0.0f);
    setGroundSegment(nullptr);
}
