/*
 * Drives a PathFollower along small hand-made Bezier paths and checks its parameter, direction,
 * timer, point and heading after each tick. The fixture puts an open path, a looping path and the
 * follower into a level's object list, with the follower starting on the open path. The tests set
 * the follower's fields directly, call tick with a chosen time step and read the results back.
 * Where only the point matters, bActivated is false, so that pathAlpha stays where the test put
 * it. The last tests cover copying through a packet and the list of stored properties.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "engine/Angles.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "render/Skin.h"
#include "scene/EventManager.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/BezierSegment.h"
#include "game/geometry/BezierVertex.h"
#include "game/geometry/Terrain.h"
#include "game/pig/Pig.h"
#include "game/world/PathFollower.h"
#include "net/PacketMemory.h"
#include "object/PropertyContainer.h"

using u3test::HeadlessLevel;

namespace {

// A path through the points, each piece a straight line travelled at constant
// speed (the tangents are a third of the chord), closed back to the first point
// when looping.
BezierPath* makePath(const std::vector<V3>& points, bool looping) {
    // The caller takes over the new path; the tests hand it to the level's object list. Vertices
    // are made first because each segment refers to two of them.
    BezierPath* path = new BezierPath();
    std::vector<BezierVertex*> vertices;
    for (const V3& p : points) {
        BezierVertex* v = new BezierVertex();
        v->vertex = p;
        path->vertices.addLast(v);
        vertices.push_back(v);
    }
    const size_t n = vertices.size();
    // An open path has one piece fewer than it has points: 2 points give 1 piece, while 4 looping
    // points give 4.
    const size_t pieces = looping ? n : n - 1;
    for (size_t i = 0; i < pieces; ++i) {
        BezierSegment* s = new BezierSegment();
        s->pPath = path;
        s->v1.set(vertices[i]);
        // The modulo matters only when looping, where the last piece runs from vertex n - 1 back
        // to vertex 0.
        s->v2.set(vertices[(i + 1) % n]);
        path->segments.addLast(s);
    }
    for (size_t i = 0; i < n; ++i) {
        const V3 next = vertices[(i + 1) % n]->vertex;
        const V3 previous = vertices[(i + n - 1) % n]->vertex;
        // The last vertex of an open path has no next one, so it takes the chord that arrives at
        // it. For (0, 0) to (100, 0) both tangents are then (33.3, 0, 0); with the wrapped index
        // the second would point backwards.
        const bool last = !looping && i + 1 == n;
        const V3 chord = last ? vertices[i]->vertex - previous : next - vertices[i]->vertex;
        vertices[i]->tangent = chord * (1.0f / 3.0f);
    }
    path->bLooping = looping;
    // Lengths are measured only now, because a segment's curve depends on the tangents set in the
    // loop above.
    for (BasicLink* node = path->segments.firstChild; node; node = node->next) {
        BezierSegment* s = static_cast<BezierSegment*>(node);
        s->updateLength();
        path->totalLength += s->length;
    }
    return path;
}

// A level with a pig, an open straight path from (0, 0) to (100, 0) placed at
// (1000, 200) and a looping square path, and a follower in the object list.
class Followers : public HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        controller->pigList->addLast(new Pig());
        open = makePath({V3(0.0f, 0.0f, 0.0f), V3(100.0f, 0.0f, 0.0f)}, false);
        open->position = V3(1000.0f, 200.0f, 0.0f);
        controller->objectList->addLast(open);
        loop = makePath(
            {V3(0.0f, 0.0f, 0.0f), V3(100.0f, 0.0f, 0.0f), V3(100.0f, 100.0f, 0.0f), V3(0.0f, 100.0f, 0.0f)}, true);
        controller->objectList->addLast(loop);
        follower = new PathFollower();
        controller->objectList->addLast(follower);
        follower->pPath.set(open);
    }

    // Plain pointers for the tests' use. All three objects were added to the object list, and the
    // fixture does not delete them itself.
    BezierPath* open = nullptr;
    BezierPath* loop = nullptr;
    PathFollower* follower = nullptr;
};

struct Tick {
    float alpha;
    int32_t dir;
};

// One row of the table: the follower's settings, the time step, and the state expected after each
// tick in turn.
struct Case {
    const char* what;
    bool looping;
    float alpha;
    int32_t dir;
    double delay;
    bool loaded; // the timer armed as after loading
    bool activated;
    bool onceOnly;
    double dt;
    std::vector<Tick> ticks; // pathAlpha and pathDir after each tick
};

} // namespace

TEST_F(Followers, AdvanceWaitTurnAndStopAtTheEnds) {
    // A speed of 0.25 per second and steps of binary fractions keep pathAlpha
    // exact.
    const std::vector<Case> cases = {
        {"delay 0 turns in the tick that reaches the end",
         false,
         0.75f,
         1,
         0.0,
         false,
         true,
         false,
         1.0,
         {{1.0f, -1}, {0.75f, -1}, {0.5f, -1}}},
        {"delay 0 turns at the start too", false, 0.25f, -1, 0.0, false, true, false, 1.0, {{0.0f, 1}, {0.25f, 1}}},
        {"at the start going back it waits the delay, then sets off",
         false,
         0.0f,
         -1,
         1.0,
         true,
         true,
         false,
         0.5,
         {{0.0f, -1}, {0.0f, -1}, {0.0f, 1}, {0.125f, 1}}},
        {"a direction of 0 at the start waits, then sets off",
         false,
         0.0f,
         0,
         1.0,
         true,
         true,
         false,
         0.5,
         {{0.0f, 0}, {0.0f, 0}, {0.0f, 1}, {0.125f, 1}}},
        {"the wait is counted from the arrival",
         false,
         0.875f,
         1,
         1.0,
         true,
         true,
         false,
         0.5,
         {{1.0f, 1}, {1.0f, 1}, {1.0f, -1}, {0.875f, -1}}},
        {"looping backwards passes from 0 to just below 1",
         true,
         0.0f,
         -1,
         5.0,
         true,
         true,
         false,
         0.0625,
         {{0.984375f, -1}, {0.96875f, -1}}},
        {"looping forwards wraps to the start",
         true,
         0.9375f,
         1,
         5.0,
         true,
         true,
         false,
         0.5,
         {{0.0625f, 1}, {0.1875f, 1}}},
        {"an inactive follower at the start turns without moving",
         false,
         0.0f,
         -1,
         0.5,
         true,
         false,
         false,
         0.5,
         {{0.0f, -1}, {0.0f, 1}, {0.0f, 1}, {0.0f, 1}}},
        {"an inactive follower at the end turns without moving",
         false,
         1.0f,
         1,
         0.5,
         true,
         false,
         false,
         0.5,
         {{1.0f, 1}, {1.0f, -1}, {1.0f, -1}}},
        {"once only stops at the end", false, 0.75f, 1, 0.0, true, true, true, 1.0, {{1.0f, 1}, {1.0f, 1}, {1.0f, 1}}},
        {"once only stops at the start", false, 0.25f, -1, 0.0, true, true, true, 1.0, {{0.0f, -1}, {0.0f, -1}}},
    };
    // At an end the turn comes in tick delay / dt + 1. A delay of 1.0 with steps of 0.5 turns in
    // the third tick, a delay of 0.5 in the second, and a delay of 0 in the very tick of arrival.
    // So from 0.875 at 0.25 per second, the first tick reaches 1, the second waits, the third sets
    // the direction to -1 and the fourth moves back to 0.875.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // On the loop the parameter wraps instead of waiting: 0 - 0.25 * 0.0625 is -0.015625 and
        // becomes 0.984375, and 0.9375 + 0.125 is 1.0625 and becomes 0.0625.
        follower->pPath.set(c.looping ? loop : open);
        follower->pathSpeed = 0.25f;
        // One follower serves all the rows, so each field that a row depends on is set again here;
        // otherwise the end state of one row would leak into the next.
        follower->pathAlpha = c.alpha;
        follower->pathDir = c.dir;
        follower->endpointDelay = c.delay;
        // Zero leaves the timer unarmed. Rows marked as loaded arm it next through
        // netPostReplicate, which is why endpointDelay has to be set before that call.
        follower->endpointTimer = 0.0;
        if (c.loaded)
            follower->netPostReplicate();
        // An inactive follower still turns at an end but does not leave it. After the turn its
        // direction points away from that end, so it does not flip again in the following ticks.
        follower->bActivated = c.activated;
        follower->bOnceOnly = c.onceOnly;
        int n = 0;
        for (const Tick& t : c.ticks) {
            SCOPED_TRACE(testing::Message() << "tick " << ++n);
            follower->tick(0.0, c.dt);
            EXPECT_EQ(follower->pathAlpha, t.alpha);
            EXPECT_EQ(follower->pathDir, t.dir);
        }
    }
}

TEST_F(Followers, OnceOnlyLeavesTheTimerAlone) {
    follower->bOnceOnly = true;
    follower->pathAlpha = 1.0f;
    follower->endpointTimer = 0.25;
    // The step of 1.0 is longer than the 0.25 left on the timer, so any countdown at the end would
    // change the value.
    follower->tick(0.0, 1.0);
    EXPECT_EQ(follower->endpointTimer, 0.25);
}

TEST_F(Followers, ThePointIsOnThePathPlusThePathsPosition) {
    // Inactive, so the parameter is still 0.5 when the point is computed: 50 along the path plus
    // the path's x of 1000 gives 1050.
    follower->bActivated = false;
    follower->pathAlpha = 0.5f;
    follower->tick(0.0, 0.1);
    EXPECT_NEAR(follower->pathPosition.x, 1050.0f, 1e-3f);
    EXPECT_NEAR(follower->pathPosition.y, 200.0f, 1e-3f);
    EXPECT_NEAR(follower->pathAngle, 0.0f, 1e-5f);

    // Inactive, the point still follows a path that moves; the path's rotation is
    // not applied.
    open->position = V3(-50.0f, 10.0f, 0.0f);
    // If the rotation counted, a turn by 1 radian would take the point to about (-23, 52) instead
    // of (0, 10).
    open->rotation = V3(0.0f, 0.0f, 1.0f);
    follower->tick(0.0, 0.1);
    EXPECT_NEAR(follower->pathPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(follower->pathPosition.y, 10.0f, 1e-3f);

    // On a path going up the heading is up.
    BezierPath* up = makePath({V3(0.0f, 0.0f, 0.0f), V3(0.0f, 100.0f, 0.0f)}, false);
    controller->objectList->addLast(up);
    follower->pPath.set(up);
    follower->pathAlpha = 0.375f;
    follower->tick(0.0, 0.1);
    EXPECT_NEAR(follower->pathPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(follower->pathPosition.y, 37.5f, 1e-3f);
    // The heading is in radians, anticlockwise from the x axis: 0 along the first path, a quarter
    // turn here.
    EXPECT_NEAR(follower->pathAngle, PI / 2, 1e-4f);
}

TEST_F(Followers, SinusoidalEasingSlowsAtBothEnds) {
    follower->bActivated = false;
    follower->bSinusoidal = true;
    std::vector<float> xs;
    for (int i = 0; i <= 8; ++i) {
        // Set by hand for each sample, since an inactive follower does not advance it.
        follower->pathAlpha = i / 8.0f;
        follower->tick(0.0, 0.1);
        EXPECT_EQ(follower->pathAlpha,
                  i / 8.0f); // the parameter itself stays linear
        xs.push_back(follower->pathPosition.x - 1000.0f);
    }
    // Sample 2 is a parameter of 0.25, eased to (1 - cos(PI / 4)) / 2, about 0.146. The point lies
    // at about 14.6, not at the 25 of linear travel.
    EXPECT_NEAR(xs[2], 100.0f * (1.0f - std::cos(PI / 4)) / 2, 1e-3f);
    EXPECT_NEAR(xs[4], 50.0f, 1e-3f);
    EXPECT_NEAR(xs[8], 100.0f, 1e-3f);
    // Equal steps of the parameter cover less ground near the ends than in the
    // middle, evenly on both sides.
    for (int i = 0; i < 4; ++i) {
        const float step = xs[i + 1] - xs[i];
        EXPECT_NEAR(step, xs[8 - i] - xs[7 - i], 1e-3f);
        // Steps 3 and 4 lie on either side of the middle and are equal, so the strict comparison
        // stops before them.
        if (i < 3) {
            EXPECT_LT(step, xs[i + 2] - xs[i + 1]);
        }
    }
    // A linear eighth would cover 12.5. The first eased one covers about 3.8, less than half of
    // that.
    EXPECT_LT(xs[1] - xs[0], 12.5f / 2);
}

TEST_F(Followers, OnATerrainTheHeightAndHeadingComeFromTheTerrain) {
    // Samples at x = 900, 1000, 1100 (a terrain centred on x = 1000).
    Terrain* terrain = new Terrain();
    terrain->position = V3(1000.0f, 5.0f, 0.0f);
    // Three samples 100 apart span 200, which is why totalWidth is two segment widths and not
    // three.
    terrain->segments = 3;
    terrain->segmentWidth = 100;
    terrain->totalWidth = 200.0f;
    terrain->heights[0] = new float[3]{10.0f, 50.0f, 30.0f};
    terrain->heights[1] = new float[3]{0.0f, 0.0f, 0.0f};
    terrain->headings[0] = new float[3]{0.1f, 0.2f, -0.3f};
    terrain->headings[1] = new float[3]{0.0f, 0.0f, 0.0f};
    controller->objectList->addLast(terrain);
    follower->pTerrain.set(terrain);
    follower->bActivated = false;
    follower->pathAlpha = 0.5f;
    follower->tick(0.0, 0.1);
    EXPECT_NEAR(follower->pathPosition.x, 1050.0f, 1e-3f);
    // x = 1050 is half-way between the samples 50 and 30, so the height is 40, plus the terrain's
    // own y of 5. The path's y of 200 has no part in it.
    EXPECT_NEAR(follower->pathPosition.y, 50.0f + 0.5f * (30.0f - 50.0f) + 5.0f, 1e-3f);
    // Half-way from 0.2 to -0.3 the short way.
    EXPECT_NEAR(follower->pathAngle, -0.05f, 1e-5f);

    // The point's x stays the path's; beyond the terrain the end sample holds.
    open->position = V3(2000.0f, 200.0f, 0.0f);
    follower->tick(0.0, 0.1);
    EXPECT_NEAR(follower->pathPosition.x, 2050.0f, 1e-3f);
    // x = 2050 lies past the last sample at 1100, so that sample's height of 30 plus 5 holds,
    // along with its heading of -0.3.
    EXPECT_NEAR(follower->pathPosition.y, 35.0f, 1e-3f);
    EXPECT_NEAR(follower->pathAngle, -0.3f, 1e-5f);

    // A terrain destroyed lets the path alone decide again.
    delete terrain;
    // The reference clears itself when the terrain dies, so the follower need not be told.
    EXPECT_FALSE(follower->pTerrain);
    follower->tick(0.0, 0.1);
    EXPECT_NEAR(follower->pathPosition.y, 200.0f, 1e-3f);
}

TEST_F(Followers, EditModeAMissingPathAndOneOfNoSegmentsFreezeThePoint) {
    follower->bActivated = false;
    follower->pathAlpha = 0.5f;
    follower->tick(0.0, 0.1);
    // The point at parameter 0.5, x = 1050, is the reference for the frozen tick below.
    const V3 before = follower->pathPosition;

    ASSERT_NE(controller->editor, nullptr);
    server->bEditing = true;
    // At parameter 1 the point would jump to x = 1100, so an unchanged position shows that the
    // tick did nothing while editing.
    follower->pathAlpha = 1.0f;
    follower->bActivated = true;
    follower->tick(0.0, 0.1);
    EXPECT_EQ(follower->pathPosition, before);
    EXPECT_EQ(follower->pathAlpha, 1.0f);
    EXPECT_EQ(follower->pathDir, 1);

    server->bEditing = false;
    follower->bActivated = false;
    // The same parameter takes effect as soon as editing ends, which moves the point to 1100.
    follower->tick(0.0, 0.1);
    EXPECT_NEAR(follower->pathPosition.x, 1100.0f, 1e-3f);

    follower->pPath.set(nullptr);
    // On the open path parameter 0 would give x = 1000. Without a path the point keeps its last
    // value, and even an active follower leaves its parameter alone.
    follower->pathAlpha = 0.0f;
    follower->bActivated = true;
    follower->tick(0.0, 0.1);
    EXPECT_NEAR(follower->pathPosition.x, 1100.0f, 1e-3f);
    EXPECT_EQ(follower->pathAlpha, 0.0f);

    // A path placed from the editor's class list and not yet drawn has no segments: it moves
    // nothing either.
    auto* undrawn = new BezierPath();
    controller->objectList->addLast(undrawn);
    follower->pPath.set(undrawn);
    follower->tick(0.0, 0.1);
    EXPECT_NEAR(follower->pathPosition.x, 1100.0f, 1e-3f);
    EXPECT_EQ(follower->pathAlpha, 0.0f);
}

TEST_F(Followers, AFarOvershootOnALoopingPathWrapsAtOnce) {
    follower->pPath.set(loop);
    // A single step overshoots by a billion laps, so the wrap has to cope with many laps at once
    // and still land in [0, 1).
    follower->pathSpeed = 1.0e9f;
    follower->tick(0.0, 1.0);
    EXPECT_GE(follower->pathAlpha, 0.0f);
    EXPECT_LT(follower->pathAlpha, 1.0f);
    follower->pathDir = -1;
    follower->pathSpeed = 0.1f;
    // Floats just below 1 are about 6e-8 apart, too coarse to hold 1 - 1e-9.
    follower->pathAlpha = -1.0e-9f; // adding 1 rounds to 1, which is outside [0, 1)
    // With no movement added, the tick meets exactly this value; the range therefore has to hold
    // for an inactive follower too.
    follower->bActivated = false;
    follower->tick(0.0, 0.1);
    EXPECT_GE(follower->pathAlpha, 0.0f);
    EXPECT_LT(follower->pathAlpha, 1.0f);
}

TEST_F(Followers, ALoadedFollowerKeepsItsSettingsAndWaitsTheFullDelay) {
    follower->pathAlpha = 0.875f;
    follower->pathSpeed = 0.25f;
    follower->pathDir = 1;
    follower->endpointDelay = 1.0;
    follower->bSinusoidal = true;
    follower->bOnceOnly = false;
    follower->bActivated = true;
    server->registerObject(follower, 0);
    // The copy belongs to the unique_ptr and is in none of the level's lists, so it moves only
    // when ticked by hand below.
    std::unique_ptr<PathFollower> copy(static_cast<PathFollower*>(PacketMemory::copyObject(follower)));
    ASSERT_EQ(copy->getRuntimeClass(), PathFollower::classDescriptor());
    // In a copy in memory the references are the same objects.
    EXPECT_EQ(copy->pPath.get(), open);
    EXPECT_EQ(copy->pathAlpha, 0.875f);
    EXPECT_EQ(copy->pathSpeed, 0.25f);
    EXPECT_TRUE(copy->bSinusoidal);
    EXPECT_EQ(copy->endpointDelay, 1.0);
    // The copy's timer starts at the whole delay, which is why the turn below comes in the third
    // tick.
    EXPECT_EQ(copy->endpointTimer, 1.0);
    copy->bSinusoidal = false;
    const std::vector<Tick> ticks = {{1.0f, 1}, {1.0f, 1}, {1.0f, -1}, {0.875f, -1}};
    for (const Tick& t : ticks) {
        copy->tick(0.0, 0.5);
        EXPECT_EQ(copy->pathAlpha, t.alpha);
        EXPECT_EQ(copy->pathDir, t.dir);
    }
    // A copy that has an object number is taken off the server before the unique_ptr deletes it at
    // the end of the scope.
    if (copy->objectUID > 0)
        server->unregisterObject(copy.get());
}

TEST_F(Followers, ListsItsSettingsAfterTheLevelObjectsProperties) {
    std::unique_ptr<PropertyContainer> list(follower->getProperties());
    // A plain A99Object shows how many properties are inherited. Skipping that many relies on the
    // base class listing its own first.
    std::unique_ptr<PropertyContainer> base(std::make_unique<A99Object>()->getProperties());
    std::vector<std::string> names;
    std::vector<int> flags;
    int skip = 0;
    for (BasicLink* node = base->firstChild; node; node = node->next)
        ++skip;
    for (BasicLink* node = list->firstChild; node; node = node->next) {
        // The post-decrement passes over exactly skip nodes: with 3 it drops three, then goes
        // negative and lets the rest through.
        if (skip-- > 0)
            continue;
        names.push_back(static_cast<Property*>(node)->name.c_str());
        flags.push_back(static_cast<Property*>(node)->flags);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"pPath", "pTerrain", "pathAlpha", "pathSpeed", "pathDir", "bSinusoidal",
                                               "bOnceOnly", "bActivated", "endpointDelay"}));
    // Only the two references, pPath and pTerrain, carry the flag; the plain values have none.
    EXPECT_EQ(flags, (std::vector<int>{0x100, 0x100, 0, 0, 0, 0, 0, 0, 0}));
}
