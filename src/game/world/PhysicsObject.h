#pragma once
// The base of the level objects that move as one point swept through the
// level's collision hulls. It holds the swept point, the offset from it to the
// object's position, the hull segment the object stands on with the contact
// point in the frame of that hull's owner, and a velocity; the motion itself
// belongs to the subclasses:
// - riding: while groundSegment is set, the point is the hull owner's
// local2world of
//   contactLocal, so the object moves and turns with the hull;
// - flying: otherwise the point sweeps from its oldPosition to its position
// through the
//   collision solver, and a landing sets the segment hit;
// - either way the object's position is the point's position plus
// physPointOffset.
#include "engine/V3.h"
#include "game/geometry/CollisionPoint.h"
#include "game/geometry/HullSegment.h"
#include "game/world/A99Object.h"
#include "object/ReferenceBase.h"

class PhysicsObject : public A99Object {
    U3_DECLARE_CLASS()
public:
    PhysicsObject();
    ~PhysicsObject() override;

    // The swept point and the offset; the ground contact is not stored, so a
    // loaded object starts in the air.
    void addPropertiesTo(QelBase* list) override;

    // Stands the object on the segment, taking the contact point in the frame of
    // the object that owns the segment's hull; null makes it airborne and keeps
    // contactLocal.
    void setGroundSegment(HullSegment* segment);

    CollisionPoint physPoint;
    V3 physPointOffset;
    // Null while airborne; clears itself when the segment is destroyed.
    Reference<HullSegment> groundSegment{this};
    V3 contactLocal;
    V3 velocity;

protected:
    // One step of riding for an object that lies where it landed: the point follows its
    // contact spot on the hull's owner, and a slope too steep to lie on throws the object off
    // again (it is airborne afterwards). Only while groundSegment is set.
    void rideGround();
};
