/*
 * Checks a path whose vertices and segments are objects of their own, kept in two child lists.
 * Adding a vertex derives its tangent from the chord and joins it to the vertex before; closing,
 * deleting, levelling and moving vertices must then keep the segments, their lengths and
 * totalLength in step. Evaluation takes a length or a fraction of the path and gives a point and
 * an angle, and it needs at least one segment. The fixture makes paths inside a running level,
 * because they are registered with its server and kept in its object list.
 */
#include <cmath>
#include <string>
#include <vector>

#include "FatalPath.h"
#include "HeadlessLevel.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "render/Skin.h"
#include "scene/EventManager.h"
#include "engine/KeyNumbers.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/BezierSegment.h"
#include "game/geometry/BezierVertex.h"
#include "net/PacketMemory.h"
#include "render/Skin.h"

using u3test::HeadlessLevel;

namespace {

constexpr float PATH_EPS = 1e-3f;

// A level with paths made as the editor and the level objects make them: registered, with their
// proxies, in the object list.
class Paths : public HeadlessLevel {
protected:
    // The path is registered, listed and constructed before it gets its first vertex. With no
    // points it stays empty, which the null and fatal cases rely on. Tests keep only a raw pointer
    // and don't delete the path.
    BezierPath* newPath(const std::vector<V3>& points = {}) {
        BezierPath* path = new BezierPath();
        server->registerObject(path, 0);
        controller->objectList->netAdd(path);
        path->local_construct();
        for (const V3& p : points)
            path->addVertex(p);
        return path;
    }
    // Gives the live vertices in list order, so index i is the i-th point along the path. A
    // deleted vertex can still be linked with pendingDelete set, and counting it would make the
    // sizes after deleteLastVertex wrong.
    static std::vector<BezierVertex*> vertices(BezierPath* path) {
        std::vector<BezierVertex*> out;
        for (BasicLink* n = path->vertices.firstChild; n; n = n->next)
            if (!n->pendingDelete)
                out.push_back(static_cast<BezierVertex*>(n));
        return out;
    }
    // Filters as vertices() does. Segment i runs from vertex i to vertex i + 1, and the closing
    // segment of a loop comes last.
    static std::vector<BezierSegment*> segments(BezierPath* path) {
        std::vector<BezierSegment*> out;
        for (BasicLink* n = path->segments.firstChild; n; n = n->next)
            if (!n->pendingDelete)
                out.push_back(static_cast<BezierSegment*>(n));
        return out;
    }
};

void expectPointNear(V3 actual, V3 expected, float eps = PATH_EPS) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST_F(Paths, TwoVerticesMakeAStraightSegmentWithQuarterChordTangents) {
    BezierPath* path = newPath({V3(0, 0, 0), V3(100, 0, 0)});
    const auto v = vertices(path);
    ASSERT_EQ(v.size(), 2u);
    ASSERT_EQ(segments(path).size(), 1u);
    // A quarter of the chord (100, 0) is (25, 0). The first vertex has no chord when it is added,
    // so it gets its tangent once the second one arrives.
    expectPointNear(v[0]->tangent, V3(25, 0, 0));
    expectPointNear(v[1]->tangent, V3(25, 0, 0));
    EXPECT_NEAR(segments(path)[0]->length, 100.0f, PATH_EPS);
    EXPECT_NEAR(path->totalLength, 100.0f, PATH_EPS);
    float angle = 1.0f;
    expectPointNear(path->evaluate(0.5f, &angle), V3(50, 0, 0));
    EXPECT_NEAR(angle, 0.0f, PATH_EPS);
    EXPECT_EQ(segments(path)[0]->v1.get(), v[0]);
    EXPECT_EQ(segments(path)[0]->v2.get(), v[1]);
    EXPECT_EQ(segments(path)[0]->pPath, path);
}

TEST_F(Paths, AThirdVertexLeavesTheSecondVertexTangent) {
    BezierPath* path = newPath({V3(0, 0, 0), V3(100, 0, 0), V3(100, 200, 0)});
    const auto v = vertices(path);
    ASSERT_EQ(v.size(), 3u);
    expectPointNear(v[0]->tangent, V3(25, 0, 0));
    expectPointNear(v[1]->tangent, V3(25, 0, 0));
    // The new chord is (0, 200), a quarter of which is (0, 50). The second vertex keeps the
    // tangent it got from the first chord, so the curve leaves it along x and bends upwards.
    expectPointNear(v[2]->tangent, V3(0, 50, 0));
    ASSERT_EQ(segments(path).size(), 2u);
    EXPECT_NEAR(path->totalLength, segments(path)[0]->length + segments(path)[1]->length, PATH_EPS);
}

TEST_F(Paths, LengthsOutsideThePathClampWhenOpenAndWrapWhenLooping) {
    // Open: the straight line (0,0)-(100,0), then up to (100,100) whose end tangent points up.
    BezierPath* open = newPath({V3(0, 0, 0), V3(100, 0, 0), V3(100, 100, 0)});
    BezierPath* loop = newPath({V3(0, 0, 0), V3(100, 0, 0), V3(100, 100, 0)});
    loop->closeLoop();
    const float T = open->totalLength;
    struct Case {
        const char* name;
        BezierPath* path;
        float length;
        float sameAs; // the length whose point and angle it must give
    } cases[] = {
        {"open below the start", open, -50.0f, 0.0f},
        {"open far below the start", open, -1e6f, 0.0f},
        {"open beyond the end", open, T + 10.0f, T},
        {"loop one lap on", loop, loop->totalLength + 10.0f, 10.0f},
        {"loop two laps on", loop, 2.0f * loop->totalLength + 30.0f, 30.0f},
    };
    // Each row compares two evaluations of the same path, point and angle alike, so no curve
    // values need working out. For the loop, 2 * totalLength + 30 must land where 30 does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float a = 0.0f, b = 0.0f;
        expectPointNear(c.path->evaluateL(c.length, &a), c.path->evaluateL(c.sameAs, &b), 0.01f);
        EXPECT_NEAR(a, b, 0.01f);
    }
    expectPointNear(open->evaluateL(-50.0f, nullptr), V3(0, 0, 0));
    float end = 0.0f;
    expectPointNear(open->evaluateL(T + 10.0f, &end), V3(100, 100, 0));
    // The end point's direction is that of the last vertex's tangent (0, 50): straight up.
    EXPECT_NEAR(end, 1.5707964f, PATH_EPS);
}

TEST_F(Paths, TheAngleAtTheEndIsTheEndTangentNotADifference) {
    BezierPath* path = newPath({V3(0, 0, 0), V3(100, 0, 0)});
    BezierVertex* end = vertices(path)[1];
    // The curve still arrives along x at its end, but the end tangent points down-left.
    end->setTangent(V3(-1, -1, 0));
    BezierSegment* s = segments(path)[0];
    // There is no curve beyond the end to take a difference with, so the end tangent gives the
    // direction: atan2(-1, -1) is -3/4 pi. An alpha of 2 is treated as 1.
    EXPECT_NEAR(s->getAngle(1.0f), std::atan2(-1.0f, -1.0f), PATH_EPS);
    EXPECT_NEAR(s->getAngle(2.0f), std::atan2(-1.0f, -1.0f), PATH_EPS);
    // Within the segment the direction is a forward difference along the curve.
    const V3 a = s->getPoint(0.25f), b = s->getPoint(0.25f + 1.0f / 128.0f);
    EXPECT_NEAR(s->getAngle(0.25f), std::atan2(b.y - a.y, b.x - a.x), PATH_EPS);
    // Below the start it is the difference from the start.
    const V3 c = s->getPoint(0.0f), d = s->getPoint(1.0f / 128.0f);
    // An alpha of -3 is treated as 0, so the difference runs from 0 to 1/128.
    EXPECT_NEAR(s->getAngle(-3.0f), std::atan2(d.y - c.y, d.x - c.x), PATH_EPS);
}

TEST_F(Paths, CloseAndDeleteKeepTheirLimits) {
    // The closes are done before the deletes. In the last row four vertices have three segments
    // and closing adds a fourth; deleting the last vertex removes the segment into it and the
    // closing one, which leaves two. bLooping stays true although no segment leads back to the
    // first vertex any more.
    struct Case {
        const char* name;
        std::vector<V3> points;
        int closes;
        int deletes;
        size_t vertexCount;
        size_t segmentCount;
        bool looping;
    } cases[] = {
        {"closing one vertex adds nothing", {V3(0, 0, 0)}, 1, 0, 1, 0, false},
        {"closing twice adds one segment", {V3(0, 0, 0), V3(100, 0, 0), V3(100, 100, 0)}, 2, 0, 3, 3, true},
        {"deleting with two vertices does nothing", {V3(0, 0, 0), V3(100, 0, 0)}, 0, 1, 2, 1, false},
        {"deleting takes the last vertex and its segment",
         {V3(0, 0, 0), V3(100, 0, 0), V3(100, 100, 0)},
         0,
         1,
         2,
         1,
         false},
        {"deleting stops at two vertices", {V3(0, 0, 0), V3(100, 0, 0), V3(100, 100, 0)}, 0, 3, 2, 1, false},
        {"deleting on a loop takes both segments of the last vertex and keeps the flag",
         {V3(0, 0, 0), V3(100, 0, 0), V3(100, 100, 0), V3(0, 100, 0)},
         1,
         1,
         3,
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BezierPath* path = newPath(c.points);
        for (int i = 0; i < c.closes; ++i)
            path->closeLoop();
        for (int i = 0; i < c.deletes; ++i)
            path->deleteLastVertex();
        EXPECT_EQ(vertices(path).size(), c.vertexCount);
        EXPECT_EQ(segments(path).size(), c.segmentCount);
        EXPECT_EQ(path->bLooping, c.looping);
        float sum = 0.0f;
        for (BezierSegment* s : segments(path))
            sum += s->length;
        // Every row must leave the total equal to the sum of the live segments, also when a close
        // or delete did nothing.
        EXPECT_NEAR(path->totalLength, sum, PATH_EPS);
    }
}

TEST_F(Paths, AClosedPathJoinsItsLastVertexToItsFirst) {
    BezierPath* path = newPath({V3(0, 0, 0), V3(100, 0, 0), V3(100, 100, 0)});
    path->closeLoop();
    const auto v = vertices(path);
    BezierSegment* closing = segments(path).back();
    EXPECT_EQ(closing->v1.get(), v[2]);
    EXPECT_EQ(closing->v2.get(), v[0]);
    // On a closed path the full length ends at the first vertex, which is also where it starts, so
    // wrapping to 0 gives the same point.
    expectPointNear(path->evaluate(1.0f, nullptr), V3(0, 0, 0));
}

TEST_F(Paths, LevellingPutsTheWholeCurveOnTheGround) {
    BezierPath* path = newPath({V3(0, 30, 0), V3(100, -40, 0), V3(250, 80, 0)});
    path->levelVertices();
    const auto v = vertices(path);
    for (BezierVertex* vertex : v)
        EXPECT_EQ(vertex->vertex.y, 0.0f);
    expectPointNear(v[0]->tangent, V3(25, 0, 0));
    // Levelling works the tangents out anew. The middle vertex had a quarter of the chord from the
    // first one, 100 / 4 = 25 along x; now it has a quarter of the chord to the next, 150 / 4 =
    // 37.5. The last vertex has only the chord before it, which gives 37.5 as well.
    expectPointNear(v[1]->tangent, V3(37.5f, 0, 0));
    expectPointNear(v[2]->tangent, V3(37.5f, 0, 0));
    // Steps of 0.125 are exact in a float, so f reaches 1 and the end point is checked too.
    for (float f = 0.0f; f <= 1.0f; f += 0.125f)
        EXPECT_NEAR(path->evaluate(f, nullptr).y, 0.0f, PATH_EPS) << f;
    EXPECT_NEAR(path->totalLength, 250.0f, 0.01f);
}

TEST_F(Paths, MovingAVertexUpdatesItsSegmentsAndThePathLength) {
    BezierPath* path = newPath({V3(0, 0, 0), V3(100, 0, 0), V3(200, 0, 0)});
    BezierVertex* middle = vertices(path)[1];
    // setVertex brings the two adjoining segments up to date at once but leaves totalLength alone.
    // Until onEdited adds the lengths up again, the total is still the old 200.
    middle->setVertex(V3(100, 100, 0));
    EXPECT_GT(segments(path)[0]->length, 100.0f);
    EXPECT_GT(segments(path)[1]->length, 100.0f);
    // The path's total follows at the end of the edit.
    EXPECT_NEAR(path->totalLength, 200.0f, PATH_EPS);
    path->onEdited();
    EXPECT_NEAR(path->totalLength, segments(path)[0]->length + segments(path)[1]->length, PATH_EPS);
}

TEST_F(Paths, TheBoundingRadiusComesFromTheVerticesUnlessThePathHasASkin) {
    BezierPath* bare = newPath({V3(10, 0, 0), V3(-30, 40, 0), V3(20, 0, 0)});
    bare->netPostReplicateGlobal();
    // The farthest vertex decides: (-30, 40) lies 50 from the path's origin.
    EXPECT_NEAR(bare->boundsRadius, 50.0f, PATH_EPS);

    BezierPath* skinned = newPath({V3(10, 0, 0), V3(-300, 400, 0)});
    Skin* skin = addSkin("skin", 64, 32);
    skinned->pSkin = skin;
    skinned->updateVisuals();
    const float radius = skinned->boundsRadius;
    skinned->netPostReplicateGlobal();
    EXPECT_EQ(skinned->boundsRadius, radius);
    // The vertex (-300, 400) would give 500, so this shows that the radius didn't come from the
    // vertices.
    EXPECT_NE(radius, 500.0f);
    // Detaches the skin so that the path no longer points to it when the level is torn down.
    skinned->pSkin = nullptr;
}

TEST_F(Paths, TheNearestVertexAndTangentPreferTheEarlierOnATie) {
    BezierPath* path = newPath({V3(-10, 0, 0), V3(10, 0, 0), V3(100, 0, 0)});
    const auto v = vertices(path);
    // Both of the first two vertices are 10 away, and the earlier one wins.
    EXPECT_EQ(path->findNearestVertex(V3(0, 0, 0)), v[0]);
    EXPECT_EQ(path->findNearestVertex(V3(90, 5, 0)), v[2]);
    // Tips: (-5, 0), (15, 0)... the first vertex's tangent is (5, 0), the second's (5, 0).
    EXPECT_EQ(path->findNearestTangent(V3(-5, 0, 0)), v[0]);
    // A tip is the vertex plus its tangent: 10 + 20 / 4 = 15, so the second vertex's tip is 1
    // away.
    EXPECT_EQ(path->findNearestTangent(V3(15, 1, 0)), v[1]);
    BezierPath* empty = newPath();
    EXPECT_EQ(empty->findNearestVertex(V3(0, 0, 0)), nullptr);
    // An empty path answers both searches with null, so callers have to check; only evaluating it
    // is fatal.
    EXPECT_EQ(empty->segmentAtLength(0.0f, nullptr), nullptr);
}

TEST_F(Paths, ALevelFileCopyCarriesEveryVertexAndSegment) {
    BezierPath* path = newPath({V3(0, 0, 0), V3(100, 0, 0), V3(100, 100, 0)});
    path->closeLoop();
    BezierPath* copy = static_cast<BezierPath*>(PacketMemory::copyObject(path));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->bLooping);
    EXPECT_NEAR(copy->totalLength, path->totalLength, PATH_EPS);
    const auto v = vertices(copy);
    const auto s = segments(copy);
    ASSERT_EQ(v.size(), 3u);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(v[2]->vertex, V3(100, 100, 0));
    EXPECT_EQ(v[2]->tangent, vertices(path)[2]->tangent);
    // The copied segments join the copied vertices and know their lengths.
    EXPECT_EQ(s[2]->v1.get(), v[2]);
    EXPECT_EQ(s[2]->v2.get(), v[0]);
    EXPECT_EQ(s[0]->pPath, copy);
    EXPECT_NEAR(s[1]->length, segments(path)[1]->length, PATH_EPS);
    // The copy wasn't made by newPath, so the test deletes it itself.
    copy->deleteMe();
}

using PathsDeathTest = Paths;

TEST_F(PathsDeathTest, EvaluatingAPathWithoutSegmentsIsFatal) {
    // Having no vertex and having one come to the same, as neither makes a segment. Both paths are
    // built outside the fatal check, so only the evaluation can set it off.
    BezierPath* empty = newPath();
    BezierPath* lone = newPath({V3(5, 5, 0)});
    EXPECT_FATAL(empty->evaluateL(0.0f, nullptr), "Statement: !segments\\.isEmpty\\(\\).*Function: evaluateL");
    EXPECT_FATAL(lone->evaluate(0.5f, nullptr), "Statement: !segments\\.isEmpty\\(\\).*Function: evaluateL");
}

} // namespace
