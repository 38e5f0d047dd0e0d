/*
 * Keeps the ground contact of an object that moves as one point. setGroundSegment stores the
 * contact spot in the frame of the hull's owner, and rideGround later maps that spot back into the
 * world. The point must already lie at the contact when the segment is set, because the spot is
 * taken from its position.
 */
#include "game/world/PhysicsObject.h"

#include "engine/Log.h"
#include "game/geometry/Hull.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertySubObject.h"

U3_IMPLEMENT_CLASS_ID(PhysicsObject, 0x027b827au, A99Object, BasicLink)

PhysicsObject::PhysicsObject() = default;

PhysicsObject::~PhysicsObject() { groundSegment.set(nullptr); }

void PhysicsObject::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertySubObject("physPoint", 0, &physPoint));
    list->add(PropertyContainer::vector("physPointOffset", &physPointOffset));
}

void PhysicsObject::setGroundSegment(HullSegment* segment) {
    groundSegment.set(segment);
    if (!segment)
        return;
    // Riding keeps the point on this spot of the hull however its owner moves,
    // turns or scales.
    QEL_ASSERT(segment->pHull != NULL && segment->pHull->pRef);
    contactLocal = segment->pHull->pRef->world2local(physPoint.position);
}

void PhysicsObject::rideGround() {
    HullSegment* segment = groundSegment.get();
    A99Object* owner = segment->pHull ? segment->pHull->pRef.get() : nullptr;
    // Saved before the move, so that the difference between the two positions is how far the hull
    // carried the point in this step.
    physPoint.oldPosition = physPoint.position;
    if (owner)
        physPoint.position = owner->local2world(contactLocal);
    if (segment->isSteep())
        setGroundSegment(nullptr);
}
