/*
 * Turns two corners into the direction, normal, length and joints of a segment. local_construct
 * sets the ends, updateGeometry derives the rest, and onEvent repeats that when either corner
 * sends a refresh. updateGeometry reads the directions of the linked neighbours, so it has to run
 * again once prevSegment or nextSegment is set. The world angle is worked out on request, as it
 * also depends on the owner's placement.
 */
#include "game/geometry/HullSegment.h"

#include <cmath>

#include "app/AngleHelpers.h"
#include "engine/Angles.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullVertex.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "object/PropertyContainer.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"
#include "object/PropertyReference.h"

U3_IMPLEMENT_CLASS_ID(HullSegment, 0x136ce148u, QelBase, BasicLink)

int32_t HullSegment::segmentCount = 0;

namespace {

// The joint between an earlier and a later segment: concave when the direction turns
// anticlockwise from one to the other.
HullSegment::JointType jointBetween(float earlierDirection, float laterDirection) {
    // A straight continuation, with a difference of 0, counts as convex.
    return angleDifference(earlierDirection, laterDirection) > 0.0f ? HullSegment::JOINT_CONCAVE
                                                                    : HullSegment::JOINT_CONVEX;
}

} // namespace

// Numbers run on across hulls in order of construction, so a number is not a position in the
// hull's list.
HullSegment::HullSegment() : segmentNumber(segmentCount++) {}

HullSegment::~HullSegment() = default;

void HullSegment::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(new PropertyReference<HullVertex>("v1", 0, &v1));
    list->add(new PropertyReference<HullVertex>("v2", 0, &v2));
    list->add(new PropertyPointer("pHull", PROP_PAIRED, &pHull, Hull::classDescriptor()));
    list->add(new PropertyPointer("prevSegment", 0, &prevSegment, HullSegment::classDescriptor()));
    list->add(new PropertyPointer("nextSegment", 0, &nextSegment, HullSegment::classDescriptor()));
    list->add(PropertyContainer::vector("dV", &dV));
    list->add(PropertyContainer::vector("along", &along));
    list->add(PropertyContainer::vector("normal", &normal));
    list->add(new PropertyFloat("length", 0, &length));
    list->add(new PropertyFloat("collisionLengthMin", 0, &collisionLengthMin));
    list->add(new PropertyFloat("collisionLengthMax", 0, &collisionLengthMax));
    list->add(new PropertyFloat("alongDirection", 0, &alongDirection));
    list->add(new PropertyFloat("normalDirection", 0, &normalDirection));
    list->add(new PropertyEnum<JointType>("prevJoint", 0, &prevJoint, JOINT_COUNT));
    list->add(new PropertyEnum<JointType>("nextJoint", 0, &nextJoint, JOINT_COUNT));
}

bool HullSegment::onEvent(Event* event) {
    if (event->code == EVENT_REFRESH && (event->source == v1.target || event->source == v2.target))
        updateGeometry();
    return QelBase::onEvent(event);
}

void HullSegment::local_construct(Hull* hull, HullVertex* start, HullVertex* end) {
    pHull = hull;
    v1.set(start);
    v2.set(end);
    updateGeometry();
}

void HullSegment::updateGeometry() {
    const V3 a = v1 ? v1->vertex : V3(0.0f, 0.0f, 0.0f);
    const V3 b = v2 ? v2->vertex : V3(0.0f, 0.0f, 0.0f);
    dV = V3(b.x - a.x, b.y - a.y, b.z - a.z);
    along = normalize(dV);
    // A quarter turn anticlockwise in the plane: along (1, 0) gives normal (0, 1).
    normal = V3(-along.y, along.x, 0.0f);
    length = std::sqrt(dV.x * dV.x + dV.y * dV.y + dV.z * dV.z);
    alongDirection = std::atan2(dV.y, dV.x);
    // Not wrapped: a direction of pi gives 1.5 pi.
    normalDirection = static_cast<float>(alongDirection + HALF_PI_D);

    // The joint is stored on both sides so that the neighbours agree; this call does not touch the
    // neighbour's collision lengths, which come from its own updateGeometry. Without a neighbour
    // the old joint stays.
    if (nextSegment) {
        nextJoint = jointBetween(alongDirection, nextSegment->alongDirection);
        nextSegment->prevJoint = nextJoint;
    }
    if (prevSegment) {
        prevJoint = jointBetween(prevSegment->alongDirection, alongDirection);
        prevSegment->nextJoint = prevJoint;
    }

    // A crossing a little before the start counts only in a valley, where the neighbour's
    // extension would not catch it; past the end it counts at any joint.
    collisionLengthMin = prevJoint == JOINT_CONCAVE ? -JOINT_OVERLAP : 0.0f;
    // A length of 100 gives 0 to 100 with both ends open, and -JOINT_OVERLAP to 100 +
    // JOINT_OVERLAP between two concave joints.
    collisionLengthMax = nextJoint != JOINT_NONE ? length + JOINT_OVERLAP : length;

    // Comes last so that the holders of a reference read finished values.
    notifyReferrers();
}

float HullSegment::getWorldAngle() {
    V3 a = v1 ? v1->vertex : V3(0.0f, 0.0f, 0.0f);
    V3 b = v2 ? v2->vertex : V3(0.0f, 0.0f, 0.0f);
    A99Object* owner = pHull ? pHull->pRef.get() : nullptr;
    bool mirrored = false;
    if (owner) {
        a = owner->local2world(a);
        b = owner->local2world(b);
        mirrored = owner->scale.x < 0.0f;
    }
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    // Mirroring reverses the segment's x direction, so both differences are negated to take out
    // the half turn: local (0, 0) to (10, 0) under an unturned owner with scale.x of -1 has dx =
    // -10 and gives 0, not pi.
    return static_cast<float>(mirrored ? std::atan2(-dy, -dx) : std::atan2(dy, dx));
}

// The sign of the angle is dropped but the direction still counts: without mirroring, a level
// segment running towards negative x has an angle of pi and is steep.
bool HullSegment::isSteep() { return std::fabs(static_cast<double>(getWorldAngle())) > QUARTER_PI_D; }
