// What is drawn as a slab of earth is solid, in every shipped level: the pig walking into each
// end of every slab, and an apple rolled against it, never come into the earth drawn there (a
// ramp end is walked up, an upright one stops them), at every frame length a player's machine
// plays at; and an apple thrown up under a slab stops with its body under the earth, not in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "GeneratedLevel.h"
#include "LevelDescriptions.h"
#include "LevelRules.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "game/geometry/BezierDeform.h"
#include "game/geometry/Hull.h"
#include "game/pig/Apple.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"

namespace {

// Where the pig and the apple set off from, outside an end, and how far into the drawn earth a
// point may come (the outline's own corners are a unit or so off the picture's).
constexpr float PIG_SETS_OFF = 150.0f, APPLE_SETS_OFF = 90.0f, INTO_EARTH = 3.0f;
// Ground that far above a slab's top outside its end is the level's wall.
constexpr float WALL = 50.0f;
// An apple is a point at its foot, its body this high over it; the pig's back is this high over
// its feet.
constexpr float APPLE_BODY = 32.0f, PIG_BACK = 56.0f;

// How far the point lies inside the closed outline: its distance to the nearest edge when inside,
// 0 outside.
float depthInside(const std::vector<V3>& outline, const V3& p) {
    bool inside = false;
    float nearest = 1e9f;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const V3& a = outline[j];
        const V3& b = outline[i];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
        const V3 ab = b - a;
        const float t = std::clamp((p - a).dot(ab) / std::max(ab.dot(ab), 1e-6f), 0.0f, 1.0f);
        nearest = std::min(nearest, (p - (a + ab * t)).length());
    }
    return inside ? nearest : 0.0f;
}

class SlabEnds : public gametest::GeneratedLevel {
protected:
    void SetUp() override {
        GeneratedLevel::SetUp();
        // A sweet eaten on the way shows its points in it.
        addFont("fontSmallOutline");
    }

    // The level's slabs as built, each with the outline of the earth drawn for it.
    struct Slab {
        levelgen::Ledge described;
        std::vector<V3> drawn;
    };
    std::vector<Slab> slabsOf(int number) {
        std::vector<Slab> slabs;
        for (const levelgen::Thing& thing : levelgen::levelDescriptions()[static_cast<size_t>(number)].things)
            if (const auto* ledge = std::get_if<levelgen::Ledge>(&thing))
                for (QelBase* child : children(controller->objectList))
                    if (BezierDeform* slab = dynamic_cast<BezierDeform*>(child);
                        slab && slab->pHull && std::fabs(slab->position.x - ledge->x) < 1.0f &&
                        std::fabs(slab->position.y - ledge->top) < 1.0f)
                        slabs.push_back({*ledge, levelgen::drawnOutline(*slab)});
        return slabs;
    }
    // The deepest any of the points comes into any slab's earth.
    static float deepest(const std::vector<Slab>& slabs, const std::vector<V3>& points) {
        float most = 0.0f;
        for (const Slab& slab : slabs)
            for (const V3& p : points)
                most = std::max(most, depthInside(slab.drawn, p));
        return most;
    }
    static void put(PhysicsObject* thing, V3 at, V3 velocity) {
        thing->setGroundSegment(nullptr);
        thing->physPoint.position = thing->physPoint.oldPosition = at;
        thing->velocity = velocity;
    }
    // Plays for the time in frames of the length with the keys held, the watcher seeing each.
    void play(double frame, double seconds, const std::vector<int>& down, const std::function<void()>& watcher) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / frame)); ++i) {
            frameOf(frame, down, down);
            watcher();
        }
    }
    // The level played, its pig ready for the keys.
    Pig* start(int number) {
        load(number, false);
        if (HasFatalFailure())
            return nullptr;
        HSTblock& hst = global->hst;
        hst.keys[2 * HSTblock::CONTROL_RIGHT] = key::DIK_RIGHT;
        hst.keys[2 * HSTblock::CONTROL_LEFT] = key::DIK_LEFT;
        for (int i = 0; i < 400 && controller->state != GameController::STATE_PLAYING; ++i)
            frameOf(1.0 / 60.0);
        EXPECT_EQ(controller->state, GameController::STATE_PLAYING);
        return static_cast<Pig*>(controller->findPig());
    }
    // Each shipped level with slabs, in play, given to the visitor with its number, its name and
    // its slabs.
    void eachLevelWithSlabs(const std::function<void(int, const std::string&, const std::vector<Slab>&)>& visit) {
        for (int number = 0; number < 32; ++number) {
            if (!start(number) || HasFatalFailure())
                return;
            const std::vector<Slab> slabs = slabsOf(number);
            if (!slabs.empty())
                visit(number, levelgen::levelDescriptions()[static_cast<size_t>(number)].name, slabs);
        }
    }
    // An apple of the level's, or a new one in a level of sweets, loose.
    Apple* anApple() {
        Apple* apple = nullptr;
        for (Apple* found : Apple::inLevel(Apple::UNSPOILED | Apple::UNSLOTTED))
            if (!apple)
                apple = found;
        if (!apple)
            apple = Apple::create(V3(0.0f, 0.0f, 0.0f), false);
        apple->bResting = false;
        apple->bHasLanded = true;
        return apple;
    }
};

// Each end that the pig can come to on the ground from outside: it walks into it, and an apple
// rolls against it, at every frame rate.
TEST_F(SlabEnds, ThePigAndAnAppleStayOutOfTheEarthDrawnAtEveryEnd) {
    int ends = 0;
    eachLevelWithSlabs([&](int number, const std::string& name, const std::vector<Slab>& slabs) {
        for (const Slab& slab : slabs)
            for (const bool leftEnd : {true, false}) {
                const float end = leftEnd ? slab.described.x : slab.described.x + slab.described.width;
                const float outwards = leftEnd ? -1.0f : 1.0f;
                // An end buried in the ground, or under the level's wall, is not come to from
                // outside.
                const float from = end + outwards * PIG_SETS_OFF;
                if (groundAt(from) > slab.described.top + WALL || groundAt(end + outwards * 4.0f) > slab.described.top)
                    continue;
                for (const double frame : gametest::FRAME_LENGTHS) {
                    SCOPED_TRACE(name + "'s slab at " + std::to_string(slab.described.x) +
                                 (leftEnd ? ", left end, " : ", right end, ") + std::to_string(frame * 1000.0) +
                                 " ms frames");
                    // The level goes on from the case before, unless that left the pig fainted.
                    Pig* pig = static_cast<Pig*>(controller->findPig());
                    if (pig->state != Pig::STATE_PLAYING || controller->state != GameController::STATE_PLAYING)
                        pig = start(number);
                    ASSERT_NE(pig, nullptr);
                    put(pig, V3(from, groundAt(from) + 1.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
                    float pigInside = 0.0f;
                    play(frame, 1.5, {leftEnd ? key::DIK_RIGHT : key::DIK_LEFT}, [&] {
                        const V3 feet = pig->physPoint.position;
                        pigInside = std::max(pigInside, deepest(slabs, {feet, feet + V3(0.0f, PIG_BACK, 0.0f)}));
                    });
                    EXPECT_LT(pigInside, INTO_EARTH) << "the pig came into the earth";

                    // The pig stands well off while the apple rolls.
                    put(pig, V3(from + outwards * 400.0f, groundAt(from + outwards * 400.0f) + 1.0f, 0.0f),
                        V3(0.0f, 0.0f, 0.0f));
                    Apple* apple = anApple();
                    const float at = end + outwards * APPLE_SETS_OFF;
                    put(apple, V3(at, groundAt(at) + 2.0f, 0.0f), V3(-outwards * 400.0f, 60.0f, 0.0f));
                    float appleInside = 0.0f;
                    play(frame, 2.0, {}, [&] {
                        const V3 foot = apple->physPoint.position;
                        appleInside = std::max(appleInside, deepest(slabs, {foot, foot + apple->physPointOffset}));
                    });
                    EXPECT_LT(appleInside, INTO_EARTH) << "the apple came into the earth";
                }
                ++ends;
            }
    });
    EXPECT_GT(ends, 30) << "too few slab ends met";
}

// Under every slab that leaves room for an apple over the ground, an apple thrown straight up
// from the ground (hard enough to rise well past the slab, unless something under it, such as a
// wall of crates, stops it first) stops with its body under the slab's earth.
TEST_F(SlabEnds, AnAppleThrownUpUnderASlabKeepsItsBodyOutOfIt) {
    int met = 0;
    eachLevelWithSlabs([&](int, const std::string& name, const std::vector<Slab>& slabs) {
        for (const Slab& slab : slabs) {
            const float x = slab.described.x + slab.described.width * 0.5f;
            const float room = slab.described.top - slab.described.thick - groundAt(x);
            if (room < 2.0f * APPLE_BODY)
                continue;
            SCOPED_TRACE(name + "'s slab at " + std::to_string(slab.described.x));
            Apple* apple = anApple();
            const float throwing = std::sqrt(-2.0f * Apple::GRAVITY * (room + 100.0f));
            put(apple, V3(x, groundAt(x) + 2.0f, 0.0f), V3(0.0f, throwing, 0.0f));
            float inside = 0.0f, highest = -1e9f;
            play(1.0 / 60.0, 1.0, {}, [&] {
                const V3 top = apple->physPoint.position + V3(0.0f, APPLE_BODY, 0.0f);
                inside = std::max(inside, deepest(slabs, {top}));
                highest = std::max(highest, top.y);
            });
            EXPECT_LT(inside, INTO_EARTH) << "the apple's body went into the earth";
            if (highest > slab.described.top - slab.described.thick - 10.0f)
                ++met;
        }
    });
    EXPECT_GE(met, 10) << "too few slabs met from under them";
}

} // namespace
