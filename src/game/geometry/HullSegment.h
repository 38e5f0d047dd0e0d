#pragma once
// One directed edge of a collision hull, from v1 to v2, with the geometry the swept solver reads
// without trigonometry: direction, normal (the free side, a quarter turn anticlockwise from the
// direction), length, the kind of joint at each end and the interval of its length in which a
// crossing counts. Movers that stand on it keep a weak reference to it and reach the hull's owner
// through pHull, so that they ride along when the owner moves or turns.
#include <cstdint>

#include "engine/V3.h"
#include "object/QelBase.h"
#include "object/ReferenceBase.h"

class Hull;
class HullVertex;

class HullSegment : public QelBase {
    U3_DECLARE_CLASS()
public:
    // The kind of joint at one end: none (an open end); joined with a clockwise turn or none
    // (convex); joined with an anticlockwise turn (concave: the free side forms a valley).
    enum JointType : int32_t { JOINT_NONE = 0, JOINT_CONVEX = 1, JOINT_CONCAVE = 2, JOINT_COUNT = 3 };
    // How far a crossing beyond a joined end still counts, so that a point cannot slip
    // through the seam between two segments.
    static constexpr float JOINT_OVERLAP = 0.125f;

    HullSegment();
    ~HullSegment() override;

    // A moved vertex (a refresh from one of the two references) recomputes the geometry.
    bool onEvent(Event* event) override;
    void addPropertiesTo(QelBase* list) override;

    // Binds the segment to its hull and vertices and computes its geometry.
    void local_construct(Hull* hull, HullVertex* start, HullVertex* end);
    // The replicated form of local_construct.
    static void sendConstruct(HullSegment* segment, Hull* hull, HullVertex* start, HullVertex* end);
    // Recomputes every derived field from the vertices and the neighbours, sets the joint kept by
    // each neighbour to match, then tells the movers standing on the segment.
    void updateGeometry();

    // The direction in world coordinates, radians in (-pi, pi]; a mirrored owner reads its
    // floors as pointing right too.
    float getWorldAngle();
    // Walls and ceilings: the world angle is more than a quarter of pi away from level.
    bool isSteep();

    Reference<HullVertex> v1{this};
    Reference<HullVertex> v2{this};
    Hull* pHull = nullptr;
    HullSegment* prevSegment = nullptr;
    HullSegment* nextSegment = nullptr;
    V3 dV;
    V3 along;
    V3 normal;
    float length = 0.0f;
    // The along-coordinate range [min, max) in which a crossing counts.
    float collisionLengthMin = 0.0f;
    float collisionLengthMax = 0.0f;
    float alongDirection = 0.0f;
    float normalDirection = 0.0f;
    JointType prevJoint = JOINT_NONE;
    JointType nextJoint = JOINT_NONE;

    // The engine frames in which a solve last took the segment as a candidate and last chose it
    // as the hit; the editor colours such segments. Not properties.
    int32_t debug_consideredFrame = 0;
    int32_t debug_collidedFrame = 0;
    // A number of its own for the editor and the solver's dumps: every segment made by the
    // program counts up from 0.
    int32_t segmentNumber;

private:
    static int32_t segmentCount;
};
