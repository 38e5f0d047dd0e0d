// The swept collision solver against hulls of level objects in a level world.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "FatalPath.h"
#include "SweepScene.h"
#include "TestSupport.h"
#include "engine/Qel.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/Xsect.h"

namespace gametest {
namespace {

constexpr float XSECT_EPS = 1e-4f;

void expectSweepNear(V3 actual, V3 expected, const std::string& what, float eps = XSECT_EPS) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

// A floor from (-50, 0) to (50, 0) in the frame of an owner at the origin.
HullShape floorShape(float y = 0.0f, int type = 0) { return HullShape{V3(), {{V3(-50, y, 0), V3(50, y, 0)}}}; }

class XsectTest : public SweepScene {};

// ---------------------------------------------------------------------------------------------
// The edge cases of one solve, each in a scene of its own.

struct HitAt {
    int hull; // index into the case's hulls
    int segment; // index in that hull's container
    V3 point;
};

struct EdgeCase {
    const char* name;
    std::vector<HullShape> hulls;
    V3 from, to;
    int flags = 0;
    int response = Xsect::RESPONSE_STOP; // for solid hulls; walk-through hulls are passed through
    std::vector<HitAt> hits = {};
    V3 end; // where the point ends (to when nothing was hit)
    V3 direction = V3(0, 0, 0); // the last hit's direction of travel
};

TEST_F(XsectTest, EdgeCasesOfOneSolve) {
    HullShape walkThrough = floorShape(2.0f);
    walkThrough.type = Hull::HULL_WALKTHROUGH;
    HullShape floorThenDrop{V3(), {{V3(0, 0, 0), V3(100, 0, 0), V3(100, -100, 0)}}};
    HullShape floorAlone{V3(), {{V3(0, 0, 0), V3(100, 0, 0)}}};
    // Two faces of one thin hull, both facing up: the upper one listed first, then last.
    HullShape thinUpperFirst{V3(), {{V3(-50, 1, 0), V3(50, 1, 0)}, {V3(-50, 0, 0), V3(50, 0, 0)}}};
    HullShape thinUpperLast{V3(), {{V3(-50, 0, 0), V3(50, 0, 0)}, {V3(-50, 1, 0), V3(50, 1, 0)}}};
    HullShape zeroLength{V3(), {{V3(0, 0, 0), V3(0, 0, 0)}}};
    // Mirrored and stretched: the world floor runs from x -100 to 100, farther from the owner
    // than the unscaled bounding radius of 50.
    HullShape stretched = floorShape();
    stretched.scale = V3(-2, 1, 1);

    const std::vector<EdgeCase> cases = {
        {.name = "ends exactly on the floor: free",
         .hulls = {floorShape()},
         .from = V3(0, 5, 0),
         .to = V3(0, 0, 0),
         .end = V3(0, 0, 0)},
        {.name = "ends 0.001 below the floor: hit",
         .hulls = {floorShape()},
         .from = V3(0, 5, 0),
         .to = V3(0, -0.001f, 0),
         .hits = {{.hull = 0, .segment = 0, .point = V3(0, 0, 0)}},
         .end = V3(0, 0, 0)},
        {.name = "starts 0.125 behind the line: hit at its foot",
         .hulls = {floorShape()},
         .from = V3(3, -0.125f, 0),
         .to = V3(7, -5, 0),
         .hits = {{.hull = 0, .segment = 0, .point = V3(3, 0, 0)}},
         .end = V3(3, 0, 0)},
        {.name = "starts 0.2 behind the line: free",
         .hulls = {floorShape()},
         .from = V3(3, -0.2f, 0),
         .to = V3(7, -5, 0),
         .end = V3(7, -5, 0)},
        {.name = "crosses at v1",
         .hulls = {floorAlone},
         .from = V3(0, 5, 0),
         .to = V3(0, -5, 0),
         .hits = {{.hull = 0, .segment = 0, .point = V3(0, 0, 0)}},
         .end = V3(0, 0, 0)},
        {.name = "crosses at v2 of an open end: free",
         .hulls = {floorAlone},
         .from = V3(100, 5, 0),
         .to = V3(100, -5, 0),
         .end = V3(100, -5, 0)},
        {.name = "crosses at v2 with a segment joined there",
         .hulls = {floorThenDrop},
         .from = V3(100, 5, 0),
         .to = V3(100, -5, 0),
         .hits = {{.hull = 0, .segment = 0, .point = V3(100, 0, 0)}},
         .end = V3(100, 0, 0)},
        {.name = "thin hull, near face listed first",
         .hulls = {thinUpperFirst},
         .from = V3(0, 5, 0),
         .to = V3(0, -5, 0),
         .hits = {{.hull = 0, .segment = 0, .point = V3(0, 1, 0)}},
         .end = V3(0, 1, 0)},
        {.name = "thin hull, near face listed last",
         .hulls = {thinUpperLast},
         .from = V3(0, 5, 0),
         .to = V3(0, -5, 0),
         .hits = {{.hull = 0, .segment = 1, .point = V3(0, 1, 0)}},
         .end = V3(0, 1, 0)},
        {.name = "reflect",
         .hulls = {floorShape()},
         .from = V3(0, 5, 0),
         .to = V3(0, -5, 0),
         .response = Xsect::RESPONSE_REFLECT,
         .hits = {{.hull = 0, .segment = 0, .point = V3(0, 0, 0)}},
         .end = V3(0, 5, 0),
         .direction = V3(0, 1, 0)},
        {.name = "slide straight down ends at the hit point",
         .hulls = {floorShape()},
         .from = V3(0, 5, 0),
         .to = V3(0, -5, 0),
         .response = Xsect::RESPONSE_SLIDE,
         .hits = {{.hull = 0, .segment = 0, .point = V3(0, 0, 0)}},
         .end = V3(0, 0, 0)},
        {.name = "slide along a slope",
         .hulls = {floorShape()},
         .from = V3(0, 5, 0),
         .to = V3(10, -5, 0),
         .response = Xsect::RESPONSE_SLIDE,
         .hits = {{.hull = 0, .segment = 0, .point = V3(5, 0, 0)}},
         .end = V3(10, 0, 0),
         .direction = V3(1, 0, 0)},
        {.name = "pass through, then the floor behind",
         .hulls = {walkThrough, floorShape()},
         .from = V3(0, 5, 0),
         .to = V3(0, -5, 0),
         .flags = Xsect::FLAG_WALKTHROUGH,
         .hits = {{.hull = 0, .segment = 0, .point = V3(0, 2, 0)}, {.hull = 1, .segment = 0, .point = V3(0, 0, 0)}},
         .end = V3(0, 0, 0)},
        {.name = "walk-through hull ignored without its flag",
         .hulls = {walkThrough, floorShape()},
         .from = V3(0, 5, 0),
         .to = V3(0, -5, 0),
         .hits = {{.hull = 1, .segment = 0, .point = V3(0, 0, 0)}},
         .end = V3(0, 0, 0)},
        {.name = "zero-length segment never hits",
         .hulls = {zeroLength},
         .from = V3(0, 5, 0),
         .to = V3(0, -5, 0),
         .end = V3(0, -5, 0)},
        {.name = "mirrored and stretched owner, beyond the unscaled circle",
         .hulls = {stretched},
         .from = V3(90, 5, 0),
         .to = V3(90, -5, 0),
         .hits = {{.hull = 0, .segment = 0, .point = V3(90, 0, 0)}},
         .end = V3(90, 0, 0)},
    };

    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::vector<A99Object*> owners;
        for (const HullShape& shape : c.hulls)
            owners.push_back(addHull(shape));
        nextFrame();
        const SolveOutcome out = solve(c.from, c.to, c.flags, c.response);
        ASSERT_EQ(out.hits.size(), c.hits.size());
        for (size_t i = 0; i < c.hits.size(); ++i) {
            EXPECT_EQ(out.hits[i].segment, segmentsOf(owners[c.hits[i].hull])[c.hits[i].segment]) << "hit " << i;
            expectSweepNear(out.hits[i].point, c.hits[i].point, "hit point " + std::to_string(i));
        }
        expectSweepNear(out.end, c.end, "end point");
        if (!c.hits.empty())
            expectSweepNear(out.direction, c.direction, "direction");
    }
}

// The hull is tested in its owner's frame from the moment it is made, before the owner's next
// update.
TEST_F(XsectTest, HullIsTestedInItsOwnersFrameAsSoonAsItIsMade) {
    A99Object* owner = addObject(V3(300, 40, 0));
    owner->local_createHull();
    owner->pHull->addVertex(-50, 0, 0, false);
    owner->pHull->addVertex(50, 0, 0, true);
    const SolveOutcome out = solve(V3(310, 45, 0), V3(310, 35, 0), 0, Xsect::RESPONSE_STOP);
    ASSERT_EQ(out.hits.size(), 1u);
    expectSweepNear(out.end, V3(310, 40, 0), "on the floor where the owner stands");
}

// A slide is granted once per segment: sliding down a shallow arm into a valley, up the steep
// arm and back onto the first arm stops the point in the valley, stuck.
TEST_F(XsectTest, SecondSlideOnTheSameSegmentIsRefused) {
    A99Object* valley = addHull(HullShape{V3(), {{V3(-50, 50, 0), V3(0, 0, 0), V3(20, 60, 0)}}});
    nextFrame();
    const std::vector<HullSegment*> arms = segmentsOf(valley);
    const SolveOutcome out = solve(V3(-10, 20, 0), V3(-10, -100, 0), 0, Xsect::RESPONSE_SLIDE);
    ASSERT_EQ(out.hits.size(), 3u);
    EXPECT_EQ(out.hits[0].segment, arms[0]);
    expectSweepNear(out.hits[0].point, V3(-10, 10, 0), "onto the shallow arm");
    EXPECT_EQ(out.hits[1].segment, arms[1]);
    expectSweepNear(out.hits[1].point, V3(0, 0, 0), "the steep arm at the bottom", 1e-3f);
    EXPECT_EQ(out.hits[2].segment, arms[0]);
    EXPECT_TRUE(out.stuck);
    expectSweepNear(out.end, V3(0, 0, 0), "stopped in the valley", 1e-3f);
    EXPECT_EQ(out.direction, V3(0, 0, 0));
}

// ---------------------------------------------------------------------------------------------
// Static scenes against the brute-force reference.

struct RandomScene {
    const char* name;
    int hulls;
};

TEST_F(XsectTest, AgreesWithBruteForceOnRandomStaticScenes) {
    const std::vector<V3> scales = {V3(1, 1, 1),  V3(-1, 1, 1),    V3(2, 0.5f, 1),
                                    V3(-2, 1, 1), V3(0.5f, -3, 1), V3(1, -1, 1)};
    std::mt19937 random(20261214u);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    int compared = 0, hits = 0, skipped = 0;
    for (const RandomScene scene : {RandomScene{"one hull", 1}, RandomScene{"several hulls", 6}}) {
        for (int round = 0; round < 20; ++round) {
            TearDown();
            SetUp();
            for (int h = 0; h < scene.hulls; ++h) {
                HullShape shape;
                shape.at = V3(uniform(-150, 150), uniform(-150, 150), 0);
                shape.scale = scales[random() % scales.size()];
                shape.rotation = uniform(-3.14f, 3.14f);
                // A star-shaped outline, clockwise in its own frame.
                const int corners = 3 + static_cast<int>(random() % 6);
                std::vector<V3> points;
                for (int k = 0; k < corners; ++k) {
                    const float a = -6.2831853f * (static_cast<float>(k) + uniform(0.1f, 0.9f)) / corners;
                    const float r = uniform(15, 70);
                    points.emplace_back(r * std::cos(a), r * std::sin(a), 0.0f);
                }
                shape.chains = {points};
                shape.closed = random() % 4 != 0;
                addHull(shape);
            }
            nextFrame();
            for (int trial = 0; trial < 100; ++trial) {
                const V3 p1(uniform(-250, 250), uniform(-250, 250), 0);
                const float a = uniform(-3.14f, 3.14f), length = uniform(0, 300);
                const V3 p2(p1.x + length * std::cos(a), p1.y + length * std::sin(a), 0);
                const sweepref::FirstHit expected = reference(p1, p2, 0);
                if (expected.ambiguous) {
                    ++skipped;
                    continue;
                }
                const int response = static_cast<int>(random() % 3);
                Xsect x(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, 0);
                x.considerAllHulls();
                const bool hit = x.checkHits();
                SCOPED_TRACE(std::string(scene.name) + " round " + std::to_string(round) + " trial " +
                             std::to_string(trial));
                ++compared;
                ASSERT_EQ(hit, expected.segment != nullptr);
                if (!hit)
                    continue;
                ++hits;
                ASSERT_EQ(x.hitSegment, expected.segment);
                x.handleHit(response);
                expectSweepNear(x.hitPointWorld, expected.point, "hit point", 2e-3f);
                expectSweepNear(x.endPointWorld, expected.end[response], "end point", 2e-3f);
            }
        }
    }
    // The scenes must exercise the comparison, not skip it.
    EXPECT_GT(hits, 200);
    EXPECT_LT(skipped, compared / 20);
}

// ---------------------------------------------------------------------------------------------
// Hulls that moved during the frame.

// A platform rose from below into a resting point: the start of the path still lies above it
// as it stood when the frame began, so it is met and the point ends on its new surface.
TEST_F(XsectTest, HullMovedUpIntoARestingPointIsFoundThroughItsStartPose) {
    A99Object* platform = addHull(HullShape{V3(0, -10, 0), {{V3(-50, 0, 0), V3(50, 0, 0)}}});
    nextFrame();
    platform->setPosition(V3(0, 5, 0)); // moved this frame
    const V3 p1(0, 1, 0), p2(0, 0.9f, 0);

    const SolveOutcome out = solve(p1, p2, 0, Xsect::RESPONSE_STOP);
    ASSERT_EQ(out.hits.size(), 1u);
    EXPECT_EQ(out.hits[0].segment, segmentsOf(platform)[0]);
    EXPECT_NEAR(out.end.y, 5.0f, XSECT_EPS) << "carried up onto the platform";

    // In the next frame the platform rests: the same path starts below it and passes.
    nextFrame();
    EXPECT_TRUE(solve(p1, p2, 0, Xsect::RESPONSE_STOP).hits.empty());
}

// Later iterations relate both ends of the path to the hull's present pose.
TEST_F(XsectTest, IterationsAfterTheFirstUseThePresentPose) {
    // The platform's top, and a second face 20 below it.
    A99Object* platform =
        addHull(HullShape{V3(0, -10, 0), {{V3(-50, 0, 0), V3(50, 0, 0)}, {V3(-50, -20, 0), V3(50, -20, 0)}}});
    nextFrame();
    platform->setPosition(V3(0, 5, 0));
    const std::vector<HullSegment*> faces = segmentsOf(platform);
    Xsect x(0, 1, 0, 0, 0.9f, 0, 0);
    x.considerAllHulls();
    ASSERT_TRUE(x.checkHits());
    EXPECT_EQ(x.hitSegment, faces[0]);
    EXPECT_NEAR(x.recordOf(faces[1])->p1Local.y, 11.0f, XSECT_EPS) << "first iteration: the start pose";
    x.handleHit(Xsect::RESPONSE_PASSTHROUGH);
    EXPECT_FALSE(x.checkHits());
    EXPECT_NEAR(x.recordOf(faces[1])->p1Local.y, -4.0f, XSECT_EPS) << "second iteration: the present pose";
}

// A block came down onto a point resting on the floor and pushed it below: every crossing of
// the block is blocked by the floor, so the point goes to the nearest corner where the block's
// outline meets the floor.
TEST_F(XsectTest, MovingHullSqueezingThePointPutsItOnTheCorner) {
    A99Object* floor = addHull(HullShape{V3(), {{V3(-100, 0, 0), V3(100, 0, 0)}}});
    // Clockwise: left side up, top, right side down, bottom from right to left.
    A99Object* block =
        addHull(HullShape{V3(0, 5, 0), {{V3(-30, 0, 0), V3(-30, 40, 0), V3(60, 40, 0), V3(60, 0, 0)}}, true});
    nextFrame();
    block->setPosition(V3(0, -3, 0));

    Xsect x(0, 1, 0, 0, 0.5f, 0, 0);
    x.considerAllHulls();
    ASSERT_TRUE(x.checkHits());
    EXPECT_TRUE(x.bPointForced);
    EXPECT_EQ(x.hitSegment, segmentsOf(floor)[0]) << "the corner lies on the floor";
    EXPECT_EQ(x.phase2_bestSegment, segmentsOf(floor)[0]);
    expectSweepNear(x.phase2_bestPXWorld, V3(-30, 0, 0), "the block's left side meets the floor");
    x.handleHit(Xsect::RESPONSE_STOP);
    expectSweepNear(x.endPointWorld, V3(-30, 0, 0), "end point");
    EXPECT_GT(x.recordOf(segmentsOf(block)[3])->violations, 0) << "the block's bottom was blocked";
}

// A moving hull whose crossing nobody blocks is an ordinary hit.
TEST_F(XsectTest, MovingHullWithoutBlockIsAPlainHit) {
    addHull(HullShape{V3(), {{V3(-100, -50, 0), V3(100, -50, 0)}}});
    A99Object* block = addHull(HullShape{V3(0, 5, 0), {{V3(50, 0, 0), V3(-50, 0, 0)}}});
    nextFrame();
    block->setPosition(V3(0, -3, 0));
    Xsect x(0, 1, 0, 0, 0.5f, 0, 0);
    x.considerAllHulls();
    ASSERT_TRUE(x.checkHits());
    EXPECT_FALSE(x.bPointForced);
    EXPECT_EQ(x.hitSegment, segmentsOf(block)[0]);
}

// ---------------------------------------------------------------------------------------------
// The iteration cap, the dump and the fatal paths.

// A narrow V: the point falls in beside the apex and bounces from arm to arm.
HullShape vTrap() { return HullShape{V3(), {{V3(-1, 100, 0), V3(0, 0, 0), V3(1, 100, 0)}}}; }

TEST_F(XsectTest, VTrapWarnsInIteration101AndEndsTheSolve) {
    addHull(vTrap());
    nextFrame();
    const size_t before = consoleLines().size();
    int warnedIn = 0;
    const SolveOutcome out = solve(V3(0.3f, 50, 0), V3(0.2f, -400, 0), 0, Xsect::RESPONSE_REFLECT, [&](Xsect& x) {
        if (consoleLines().size() > before && warnedIn == 0)
            warnedIn = x.iteration;
    });
    EXPECT_EQ(warnedIn, 101);
    const std::vector<std::string> lines = consoleLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
              std::vector<std::string>{"WARNING: Iterations exceeded maximum!"});
    EXPECT_EQ(out.hits.size(), 101u) << "the response of iteration 101 is applied, then no hit follows";
    EXPECT_EQ(out.iterations, 101);
}

TEST_F(XsectTest, DumpWritesEveryFieldInOrder) {
    A99Object* floor = addHull(floorShape());
    nextFrame();
    engine->frameCounter = 77;
    Xsect x(1, 5, 0, 2, -5, 0, 3);
    x.considerAllHulls();
    ASSERT_TRUE(x.checkHits());
    x.dumpXsectState();
    std::vector<std::string> lines;
    for (const std::string& line : logLines())
        if (line.find("dumpXsectState(): ") != std::string::npos)
            lines.push_back(line.substr(line.find("dumpXsectState(): ") + 18));
    const int number = segmentsOf(floor)[0]->segmentNumber;
    const std::vector<std::string> expected = {
        "Dumping state for frame 77...",
        "flags=00000003",
        "iteration=1",
        "p1World=(1.000000,5.000000)",
        "p2World=(2.000000,-5.000000)",
        "phase2_bestPXWorld=(0.000000,0.000000)",
        "numPotentialSolutions=1",
        "phase2_bestDistanceSq=99980000.000000",
        "HullSegment " + std::to_string(number) + ":",
        "\t v1=(-50.000000,0.000000)",
        "\t v2=(50.000000,0.000000)",
        "\t wasFinalSolutionInIteration=-1",
        "\t wasPotentialSolutionInIteration=1",
        "\t wasReductionTestedInIteration=1",
        "\t wasViolatedInIteration=-1",
        "\t wasRelevantInIteration=-1",
        "\t ignoreInIteration=2",
        "\t violations=0",
        "\t p1Local=(1.000000,5.000000)",
        "\t p2Local=(2.000000,-5.000000)",
        "\t dot1=5.000000",
        "\t bDot1Pass=1",
        "\t dot2=-5.000000",
        "\t bDot2Pass=1",
        "\t pXWorld=(1.500000,0.000000)",
        "\t pXdotAlong=51.500000",
        "\t debug_consideredFrame=77",
        "\t debug_collidedFrame=77",
        "Done.",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(XsectTest, FatalPaths) {
    addHull(floorShape());
    A99Object* notATerrain = addHull(floorShape(-20.0f));
    nextFrame();
    EXPECT_FATAL(
        {
            Xsect x(0, 5, 0, 0, 4, 0, 0);
            x.handleHit(Xsect::RESPONSE_STOP);
        },
        "Statement: best_hs!=NULL\n Function: handleHit\\(\\)");
    EXPECT_FATAL(
        {
            Xsect x(0, 5, 0, 0, -5, 0, 0);
            x.considerAllHulls();
            if (x.checkHits())
                x.handleHit(4);
        },
        "Error: Unhandled response.\n Function: handleHit\\(\\)");
    notATerrain->pHull->bEvenlySpaced = true;
    EXPECT_FATAL(
        {
            Xsect x(0, 5, 0, 0, -5, 0, 0);
            x.considerAllHulls();
        },
        "Statement: IS_KIND_OF\\(h->pRef.get\\(\\),Terrain\\)\n Function: considerHull\\(\\)");
}

// ---------------------------------------------------------------------------------------------
// Terrains and solves inside solves.

TEST_F(XsectTest, TerrainContributesOnlyTheSegmentsAroundTheStart) {
    auto gathered = [&](int samples) {
        TearDown();
        SetUp();
        Terrain* terrain = new Terrain();
        server->registerObject(terrain, 0);
        controller->objectList->netAdd(terrain);
        terrain->sendConstruct(samples, 16);
        nextFrame();
        float top = 0.0f;
        terrain->getHeightAt(40.0f, &top, nullptr, nullptr);
        Xsect x(40, top + 10, 0, 44, top - 10, 0, 0);
        x.considerAllHulls();
        const int count = x.candidateCount();
        EXPECT_TRUE(x.checkHits()) << samples << " samples";
        return count;
    };
    const int small = gathered(512);
    EXPECT_GT(small, 0);
    EXPECT_LT(small, 12) << "a handful of segments around x 40";
    EXPECT_EQ(gathered(8192), small);
}

// A mover that passes a walk-through hull drops something that sweeps a solve of its own from
// inside the callback; the outer solve goes on as if nothing happened.
TEST_F(XsectTest, NestedSolveInsideAPassThroughLeavesTheOuterOneIntact) {
    HullShape walkThrough = floorShape(2.0f);
    walkThrough.type = Hull::HULL_WALKTHROUGH;
    addHull(walkThrough);
    A99Object* floor = addHull(floorShape());
    addHull(HullShape{V3(), {{V3(-50, -40, 0), V3(50, -40, 0)}}});
    nextFrame();

    const SolveOutcome plain = solve(V3(0, 5, 0), V3(3, -5, 0), Xsect::FLAG_WALKTHROUGH, Xsect::RESPONSE_REFLECT);
    int nested = 0;
    const SolveOutcome withNested =
        solve(V3(0, 5, 0), V3(3, -5, 0), Xsect::FLAG_WALKTHROUGH, Xsect::RESPONSE_REFLECT, [&](Xsect& outer) {
            if (outer.hitSegment->pHull->hullType != Hull::HULL_WALKTHROUGH)
                return;
            // Through the same segments, with every response the solver knows.
            for (int response = 0; response < 3; ++response) {
                Xsect inner(1, 10, 0, -1, -50, 0, Xsect::FLAG_WALKTHROUGH);
                inner.considerAllHulls();
                while (inner.checkHits()) {
                    inner.handleHit(inner.hitSegment->pHull->hullType ? Xsect::RESPONSE_PASSTHROUGH : response);
                    ++nested;
                }
            }
        });
    EXPECT_GT(nested, 0);
    ASSERT_EQ(withNested.hits.size(), plain.hits.size());
    for (size_t i = 0; i < plain.hits.size(); ++i) {
        EXPECT_EQ(withNested.hits[i].segment, plain.hits[i].segment);
        expectSweepNear(withNested.hits[i].point, plain.hits[i].point, "hit " + std::to_string(i));
    }
    expectSweepNear(withNested.end, plain.end, "end point");
    EXPECT_EQ(plain.hits.back().segment, segmentsOf(floor)[0]);
}

// Deleting a hull while a solve holds its segments would leave the solve with dangling
// pointers; debug builds stop there.
TEST_F(XsectTest, DeletingAHullDuringASolveIsCaughtInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "the guard is compiled into debug builds only";
#else
    A99Object* floor = addHull(floorShape());
    nextFrame();
    EXPECT_FATAL(
        {
            Xsect x(0, 5, 0, 0, -5, 0, 0);
            x.considerAllHulls();
            floor->local_deleteHull();
        },
        "Xsect::liveSolves\\(\\)==0");
#endif
}

} // namespace
} // namespace gametest
