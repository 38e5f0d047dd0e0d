/*
 * Checks how corner points become a chain of linked segments with directions, joints and collision
 * intervals, and how that geometry reacts to the owner and to moved corners. The fixture creates
 * the hull on an object, feeds the corners in order, optionally closes the ring, and reads the
 * segments back from the hull's child list, so the indexes in the tests follow the order of the
 * points. Moving a corner refreshes its segments at once, while the bounding radius waits until
 * the owner notifies its referrers. The remaining tests cover hulls too small to close, indexes
 * past the end and the nearest-corner search.
 */
#include <cmath>
#include <vector>

#include "FatalPath.h"
#include "HeadlessLevel.h"
#include "engine/Angles.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/world/A99Object.h"
#include "object/Event.h"

namespace {

// What one segment should hold after its hull is built. The angles are in radians. The joints are
// 0 at an open end, 1 for convex and 2 for concave. The interval is measured along the segment
// from its first corner, so it can start below zero or end past the length.
struct Expected {
    V3 along;
    V3 normal;
    float length;
    float alongDirection;
    int prevJoint;
    int nextJoint;
    float intervalMin;
    float intervalMax;
};

class Hulls : public u3test::HeadlessLevel {
protected:
    // A hull on a new object at the origin, through the points in order, closed when asked.
    Hull* makeHull(const std::vector<V3>& points, bool close = false, A99Object* owner = nullptr) {
        if (!owner)
            owner = addObject();
        A99Object::createHull(owner);
        Hull* hull = owner->pHull;
        // The first corner has nothing to link to, so n points give n - 1 segments, and closing
        // adds one more.
        for (const V3& p : points)
            hull->addVertex(p.x, p.y, p.z, true);
        // Closing has to come last, because it joins the last corner back to the first.
        if (close)
            hull->closeHull();
        return hull;
    }
    std::vector<HullSegment*> segmentsOf(Hull* hull) {
        std::vector<HullSegment*> out;
        for (QelBase* child : children(&hull->segments))
            out.push_back(static_cast<HullSegment*>(child));
        return out;
    }
    std::vector<V3> cornersOf(Hull* hull) {
        std::vector<V3> out;
        for (QelBase* child : children(&hull->vertices))
            out.push_back(static_cast<HullVertex*>(child)->vertex);
        return out;
    }
};

// An absolute tolerance accepts a tiny rounding residue where zero is expected, which
// EXPECT_FLOAT_EQ would reject.
void expectVector(V3 actual, V3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6f) << what;
}

} // namespace

TEST_F(Hulls, SegmentGeometryJointsAndCollisionIntervals) {
    const V3 right(1, 0, 0), up(0, 1, 0), left(-1, 0, 0), down(0, -1, 0);
    struct Case {
        const char* name;
        std::vector<V3> points;
        bool closed;
        std::vector<Expected> segments;
    };
    // A following neighbour stretches the interval's maximum by 0.125 at either kind of joint, but
    // a preceding one lowers the minimum only when the joint is concave. After a floor of length
    // 100 (maximum 100.125), the wall therefore starts at -0.125 and the drop at 0. Coinciding
    // corners must give zero vectors and not the result of a division by zero length.
    const Case cases[] = {
        {"floor", {{0, 0, 0}, {100, 0, 0}}, false, {{right, up, 100, 0, 0, 0, 0, 100}}},
        {"floor then wall",
         {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}},
         false,
         {{right, up, 100, 0, 0, 2, 0, 100.125f}, {up, left, 100, PI / 2, 2, 0, -0.125f, 100}}},
        {"floor then drop",
         {{0, 0, 0}, {100, 0, 0}, {100, -100, 0}},
         false,
         {{right, up, 100, 0, 0, 1, 0, 100.125f}, {down, right, 100, -PI / 2, 1, 0, 0, 100}}},
        {"clockwise square",
         {{0, 0, 0}, {0, 50, 0}, {50, 50, 0}, {50, 0, 0}},
         true,
         {{up, left, 50, PI / 2, 1, 1, 0, 50.125f},
          {right, up, 50, 0, 1, 1, 0, 50.125f},
          {down, right, 50, -PI / 2, 1, 1, 0, 50.125f},
          {left, down, 50, PI, 1, 1, 0, 50.125f}}},
        {"zero length", {{5, 5, 0}, {5, 5, 0}}, false, {{V3(0, 0, 0), V3(0, 0, 0), 0, 0, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hull* hull = makeHull(c.points, c.closed);
        const std::vector<HullSegment*> segments = segmentsOf(hull);
        // Stops the test on a wrong count, since the loop below indexes the expected segments by
        // the actual ones.
        ASSERT_EQ(segments.size(), c.segments.size());
        for (size_t i = 0; i < segments.size(); ++i) {
            SCOPED_TRACE(i);
            const HullSegment* s = segments[i];
            const Expected& e = c.segments[i];
            expectVector(s->along, e.along, "along");
            expectVector(s->normal, e.normal, "normal");
            EXPECT_FLOAT_EQ(s->length, e.length);
            EXPECT_NEAR(s->alongDirection, e.alongDirection, 1e-6f);
            // The normal is a quarter turn anticlockwise from the direction along, and its angle
            // is not wrapped: the square's last side has PI along and 3 PI / 2 for the normal.
            EXPECT_NEAR(s->normalDirection, e.alongDirection + PI / 2, 1e-6f);
            EXPECT_EQ(s->prevJoint, e.prevJoint);
            EXPECT_EQ(s->nextJoint, e.nextJoint);
            EXPECT_FLOAT_EQ(s->collisionLengthMin, e.intervalMin);
            EXPECT_FLOAT_EQ(s->collisionLengthMax, e.intervalMax);
            EXPECT_EQ(s->pHull, hull);
        }
        // The neighbours point at one another, and a closed ring's last segment at its first.
        for (size_t i = 0; i + 1 < segments.size(); ++i) {
            EXPECT_EQ(segments[i]->nextSegment, segments[i + 1]);
            EXPECT_EQ(segments[i + 1]->prevSegment, segments[i]);
        }
        EXPECT_EQ(segments.back()->nextSegment, c.closed ? segments.front() : nullptr);
        EXPECT_EQ(segments.front()->prevSegment, c.closed ? segments.back() : nullptr);
    }
}

TEST_F(Hulls, WorldAngleFollowsTheOwnerAndMirroredFloorsStillPointRight) {
    struct Case {
        const char* name;
        V3 scale;
        float rotationZ;
        V3 to;
        float angle;
        bool steep;
    };
    const float a449 = 44.9f * PI / 180.0f;
    // Mirroring x turns the floor's direction to the left, yet the angle must stay 0 and not
    // become PI. An unmirrored segment running left keeps PI and counts as steep. The steep limit
    // includes 45 degrees itself, so 44.9 degrees is the nearest case below it.
    const Case cases[] = {
        {"floor", {1, 1, 1}, 0, {100, 0, 0}, 0, false},
        {"mirrored floor", {-1, 1, 1}, 0, {100, 0, 0}, 0, false},
        {"scaled floor", {2, 3, 1}, 0, {100, 0, 0}, 0, false},
        {"turned floor", {1, 1, 1}, 0.5f, {100, 0, 0}, 0.5f, false},
        {"exactly 45 degrees", {1, 1, 1}, 0, {100, 100, 0}, 0.78539819f, true},
        {"44.9 degrees", {1, 1, 1}, 0, {100 * std::cos(a449), 100 * std::sin(a449), 0}, a449, false},
        {"wall", {1, 1, 1}, 0, {0, 100, 0}, PI / 2, true},
        {"ceiling", {1, 1, 1}, 0, {-100, 0, 0}, PI, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        A99Object* owner = addObject(V3(30, 40, 0));
        owner->scale = c.scale;
        owner->rotation = V3(0, 0, c.rotationZ);
        owner->updateVisuals();
        Hull* hull = makeHull({{0, 0, 0}, c.to}, false, owner);
        HullSegment* s = segmentsOf(hull)[0];
        EXPECT_NEAR(s->getWorldAngle(), c.angle, 1e-5f);
        EXPECT_EQ(s->isSteep(), c.steep);
    }
}

TEST_F(Hulls, MovingACornerRecomputesBothSegmentsAndTheBoundingRadius) {
    Hull* hull = makeHull({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
    EXPECT_FLOAT_EQ(hull->boundingRadius, 200.0f);
    // These pointers stay usable after the corner moves, because the segments are recomputed in
    // place and not replaced.
    const std::vector<HullSegment*> s = segmentsOf(hull);
    EXPECT_EQ(s[0]->nextJoint, HullSegment::JOINT_CONVEX); // a straight run counts as convex
    hull->getVertex(1)->setPosition(100, -50, 0); // a valley
    EXPECT_EQ(s[0]->nextJoint, HullSegment::JOINT_CONCAVE);
    EXPECT_EQ(s[1]->prevJoint, HullSegment::JOINT_CONCAVE);
    EXPECT_FLOAT_EQ(s[1]->collisionLengthMin, -0.125f);
    EXPECT_NEAR(s[0]->length, std::sqrt(100.0f * 100 + 50 * 50), 1e-4f);
    // The corner moves; the radius follows on the next update, which the owner's refresh runs.
    hull->getVertex(2)->setPosition(0, 300, 0);
    EXPECT_FLOAT_EQ(hull->boundingRadius, 200.0f);
    hull->pRef->notifyReferrers();
    // The radius is the distance to the farthest corner: 0, about 111.8 for (100, -50) and 300 for
    // (0, 300).
    EXPECT_FLOAT_EQ(hull->boundingRadius, 300.0f);
}

TEST_F(Hulls, UnlinkedCornersStartNewChainsAndSmallHullsDoNotClose) {
    A99Object* owner = addObject();
    A99Object::createHull(owner);
    Hull* hull = owner->pHull;
    hull->closeHull(); // no corners
    hull->addVertex(0, 0, 0, true); // nothing to link to
    hull->closeHull(); // one corner
    EXPECT_TRUE(segmentsOf(hull).empty());
    hull->addVertex(10, 0, 0, true);
    hull->addVertex(50, 0, 0, false);
    hull->addVertex(60, 0, 0, true);
    const std::vector<HullSegment*> s = segmentsOf(hull);
    // Four corners give two segments, 0 to 10 and 50 to 60; the unlinked corner at 50 leaves the
    // gap between them.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1]->v1.get(), hull->getVertex(2));
    // addVertex links the new segment after the last one even across chains.
    EXPECT_EQ(s[0]->nextSegment, s[1]);
}

TEST_F(Hulls, AMissingCornerOrSegmentIsFatal) {
    Hull* hull = makeHull({{0, 0, 0}, {10, 0, 0}});
    // Two corners have indexes 0 and 1 and share the single segment 0, so both calls ask for one
    // past the end.
    EXPECT_FATAL(hull->getVertex(2), "Statement: result!=NULL\n Function: getVertex\\(\\)");
    EXPECT_FATAL(hull->getSegment(1), "Statement: result!=NULL\n Function: getSegment\\(\\)");
}

TEST_F(Hulls, NearestVertexPrefersTheFirstOfEqualsAndIgnoresFarOnes) {
    Hull* hull = makeHull({{-10, 0, 0}, {10, 0, 0}, {20000, 0, 0}});
    // Both corners lie 10 away, so a later one must be strictly nearer to replace the first.
    EXPECT_EQ(hull->findNearestVertex(0, 0, 0), hull->getVertex(0));
    EXPECT_EQ(hull->findNearestVertex(9, 0, 0), hull->getVertex(1));
    Hull* far = makeHull({{20000, 0, 0}});
    // The search has a limited range: a corner 20000 away is not found even when it is the only
    // one, so callers must expect null from a hull that has corners.
    EXPECT_EQ(far->findNearestVertex(0, 0, 0), nullptr);
}
