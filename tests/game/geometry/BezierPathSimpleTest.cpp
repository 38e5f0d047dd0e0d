/*
 * Checks a path built from points that each come with their own tangent. The first point is only
 * remembered as the start; each later one adds a segment that begins where the last one ended. A
 * segment fills a table of angles when it is constructed, and angleAt blends neighbouring entries
 * of that table. The segment lengths add up to totalLength, and a path needs two points before it
 * can be evaluated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FatalPath.h"
#include "game/geometry/BezierPathSimple.h"
#include "game/geometry/BezierSegmentSimple.h"

namespace {

constexpr float SIMPLE_PATH_EPS = 1e-3f;

BezierSegmentSimple* firstSegment(BezierPathSimple& path) {
    return static_cast<BezierSegmentSimple*>(path.segments.firstChild);
}

TEST(SimplePath, AStraightSegmentIsNinetyLongAndPointsAlongX) {
    BezierPathSimple path;
    path.addVertex(V3(0, 0, 0), V3(30, 0, 0));
    path.addVertex(V3(90, 0, 0), V3(30, 0, 0));
    BezierSegmentSimple* s = firstSegment(path);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->next, nullptr);
    EXPECT_NEAR(s->length, 90.0f, SIMPLE_PATH_EPS);
    EXPECT_NEAR(path.totalLength, 90.0f, SIMPLE_PATH_EPS);
    // Eight entries cut the curve into seven steps, so entry i belongs to alpha i / 7.
    ASSERT_EQ(s->angles.size(), 8u);
    for (float a : s->angles)
        EXPECT_EQ(a, 0.0f);
    // Starts at 1 so that the 0 expected below must have been written by evaluate.
    float angle = 1.0f;
    const V3 middle = path.evaluate(0.5f, &angle);
    EXPECT_NEAR(middle.x, 45.0f, SIMPLE_PATH_EPS);
    EXPECT_NEAR(angle, 0.0f, SIMPLE_PATH_EPS);
}

TEST(SimplePath, ALoneFirstPointMakesNoSegment) {
    BezierPathSimple path;
    path.addVertex(V3(10, 20, 0), V3(1, 0, 0));
    EXPECT_EQ(path.segments.firstChild, nullptr);
    EXPECT_EQ(path.totalLength, 0.0f);
    EXPECT_TRUE(path.hasStart);
    // Asking for a segment answers null here, while evaluating such a path is fatal.
    EXPECT_EQ(path.segmentAtLength(0.0f, nullptr), nullptr);
}

TEST(SimplePath, SegmentsChainFromTheLastEndAndALoopReturnsToTheStart) {
    BezierPathSimple path;
    path.addVertex(V3(0, 0, 0), V3(10, 0, 0));
    path.addVertex(V3(100, 0, 0), V3(10, 0, 0));
    path.addVertex(V3(100, 100, 0), V3(0, 10, 0));
    BezierSegmentSimple* second = static_cast<BezierSegmentSimple*>(firstSegment(path)->next);
    ASSERT_NE(second, nullptr);
    // addVertex is given only the new end, so the start point and tangent must come from the end
    // of the segment before.
    EXPECT_EQ(second->p0, V3(100, 0, 0));
    EXPECT_EQ(second->t0, V3(10, 0, 0));
    const float open = path.totalLength;
    path.closeLoop();
    EXPECT_TRUE(path.bLooping);
    BezierSegmentSimple* closing = static_cast<BezierSegmentSimple*>(path.segments.lastChild);
    EXPECT_EQ(closing->p1, V3(0, 0, 0));
    EXPECT_EQ(closing->t1, V3(10, 0, 0));
    EXPECT_NEAR(path.totalLength, open + closing->length, SIMPLE_PATH_EPS);
    // Lengths wrap on the loop.
    const V3 a = path.evaluateL(path.totalLength + 10.0f, nullptr), b = path.evaluateL(10.0f, nullptr);
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST(SimplePath, AngleAtInterpolatesTheTableTheShortWayRound) {
    BezierSegmentSimple s(V3(0, 0, 0), V3(30, 0, 0), V3(90, 0, 0), V3(30, 0, 0));
    // Replaces the table the constructor filled, so the expected angles don't depend on the curve.
    s.angles = {6.2f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    struct Case {
        float alpha;
        float expected;
    } cases[] = {
        // Between 6.2 and 0.1, through 0: 6.2 becomes 6.2 - 2 pi.
        {0.0f, 6.2f - 6.2831855f},
        {0.5f / 7.0f, 0.0084f},
        {-1.0f, 6.2f - 6.2831855f},
        // Clamped to the last entry at and beyond the end.
        {1.0f, 0.7f},
        {5.0f, 0.7f},
        {2.5f / 7.0f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(s.angleAt(c.alpha), c.expected, 1e-4f) << c.alpha;
    // The other way round: from 0.1 up to 6.2 also goes through 0.
    s.angles = {0.1f, 6.2f, 0, 0, 0, 0, 0, 0};
    // Now the first entry is raised instead: 0.1 + 2 pi and 6.2 average to 2 pi + 0.0084. The
    // result is not brought back below 2 pi.
    EXPECT_NEAR(s.angleAt(0.5f / 7.0f), 6.2831855f + 0.0084f, 1e-4f);
}

TEST(SimplePath, TheLastTableEntryIsTheEndTangentOrTheLastChord) {
    struct Case {
        const char* name;
        // A tangent along z counts as present although its x and y are zero, so the angle is
        // atan2(0, 0) = 0 and not the chord's.
        V3 t1;
        float expected;
    } cases[] = {
        // The chord from the sample at 6/7 to the end (90, 90) of a curve that ends going up.
        {"no end tangent", V3(0, 0, 0), NAN},
        {"end tangent along z", V3(0, 0, 5), 0.0f},
        {"end tangent up", V3(0, 3, 0), 1.5707964f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BezierSegmentSimple s(V3(0, 0, 0), V3(30, 0, 0), V3(90, 90, 0), c.t1);
        float expected = c.expected;
        // NAN marks the row whose angle has to be worked out from the curve.
        if (std::isnan(expected)) {
            const V3 prev = s.getPoint(6.0f / 7.0f);
            expected = std::atan2(90.0f - prev.y, 90.0f - prev.x);
        }
        EXPECT_NEAR(s.angles.back(), expected, 1e-5f);
        EXPECT_NEAR(s.angleAt(1.0f), expected, 1e-5f);
    }
}

TEST(SimplePathDeathTest, EvaluatingWithoutASegmentIsFatal) {
    // evaluate goes on to evaluateL, so the message names evaluateL.
    EXPECT_FATAL(
        {
            BezierPathSimple path;
            path.addVertex(V3(0, 0, 0), V3(1, 0, 0));
            path.evaluate(0.5f, nullptr);
        },
        "Statement: !segments\\.isEmpty\\(\\).*Function: evaluateL");
}

} // namespace
