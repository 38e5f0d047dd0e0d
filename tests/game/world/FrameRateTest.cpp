// The world acts alike at every frame rate a player can run the game at (25 to 125 frames a
// second, and a slow frame is cut to 0.05 s): a wall, a raised drawbridge's deck and a deck that
// rises under it stop the pig and the apples at each of these frame lengths, whether the pig walks
// or jumps at them or an apple is kicked at them, and a bending plant with a hull holds them up.
// f3's raised drawbridge, which walls off the meadow before the house, is the case a slow machine
// let the pig ride up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GeneratedLevel.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "fx/BendQuad.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/VegetationBend.h"
#include "game/mechanisms/Drawbridge.h"
#include "game/pig/Apple.h"
#include "game/pig/Pig.h"
#include "net/NetRole.h"
#include "render/Quad.h"

namespace {

constexpr int RATES[] = {20, 30, 60, 100, 125};

class WorldAtEveryFrameRate : public gametest::GeneratedLevel {
protected:
    void SetUp() override {
        GeneratedLevel::SetUp();
        if (HasFatalFailure())
            return;
        load(numberOf("f3"), false);
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(global, nullptr);
        HSTblock& hst = global->hst;
        hst.keys[2 * HSTblock::CONTROL_RIGHT] = key::DIK_RIGHT;
        hst.keys[2 * HSTblock::CONTROL_LEFT] = key::DIK_LEFT;
        hst.keys[2 * HSTblock::CONTROL_UP] = key::DIK_UP;
        // The intro and the title, until the level plays.
        for (int i = 0; i < 400 && controller->state != GameController::STATE_PLAYING; ++i)
            frameOf(1.0 / 60.0);
        ASSERT_EQ(controller->state, GameController::STATE_PLAYING);
        pig = static_cast<Pig*>(controller->findPig());
        bridge = nullptr;
        for (QelBase* child : children(controller->objectList))
            if (Drawbridge* found = dynamic_cast<Drawbridge*>(child))
                bridge = found;
        ASSERT_NE(bridge, nullptr);
    }

    // Plays for the time at the rate; the hands choose the keys down in each frame from the
    // frame's time, and the watcher sees the world after each frame.
    void play(int rate, double seconds, const std::function<std::vector<int>(double)>& hands,
              const std::function<void()>& watcher) {
        playFrames(1.0 / rate, seconds, hands, watcher);
    }
    // The same in frames of the length.
    void playFrames(double step, double seconds, const std::function<std::vector<int>(double)>& hands,
                    const std::function<void()>& watcher) {
        std::vector<int> before;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / step)); ++i) {
            const std::vector<int> down = hands(i * step);
            frameOf(step, down, before);
            before = down;
            watcher();
        }
    }

    // Whether the frame that starts at t, at the rate, is the one nearest the moment.
    static bool nearestFrame(double t, double moment, int rate) {
        return std::lround(t * rate) == std::lround(moment * rate);
    }

    static void place(PhysicsObject* thing, V3 at, V3 velocity) {
        thing->setGroundSegment(nullptr);
        thing->physPoint.position = thing->physPoint.oldPosition = at;
        thing->velocity = velocity;
    }

    // A loose apple of the level's, taken from its tree.
    Apple* looseApple() {
        for (QelBase* child : children(controller->appleList))
            if (Apple* apple = dynamic_cast<Apple*>(child); apple && !apple->bSpoiled) {
                apple->bResting = false;
                apple->bHasLanded = true;
                return apple;
            }
        return nullptr;
    }

    // The deck's two ends in the world as it stands now.
    std::pair<V3, V3> deck() const {
        HullSegment* segment = nullptr;
        for (BasicLink* node = bridge->pHull->segments.firstChild; node; node = node->next)
            segment = static_cast<HullSegment*>(static_cast<QelBase*>(node));
        return {bridge->local2world(segment->v1->vertex), bridge->local2world(segment->v2->vertex)};
    }
    // How far the point lies in front of the deck (on the side its face looks to), negative
    // behind it; and whether it lies beside the deck along its length at all.
    float inFront(const V3& p, bool* beside = nullptr) const {
        const auto [a, b] = deck();
        const V3 along = (b - a) * (1.0f / (b - a).length());
        const V3 normal(-along.y, along.x, 0.0f);
        const float t = (p - a).dot(along);
        if (beside)
            *beside = t >= 0.0f && t <= (b - a).length();
        return (p - a).dot(normal);
    }

    // Gives the object a closed hull round the box of its local frame, clockwise.
    static void outlineBox(A99Object* object, float halfWidth, float halfHeight) {
        A99Object::createHull(object);
        object->pHull->addVertex(-halfWidth, halfHeight, 0.0f, true);
        object->pHull->addVertex(halfWidth, halfHeight, 0.0f, true);
        object->pHull->addVertex(halfWidth, -halfHeight, 0.0f, true);
        object->pHull->addVertex(-halfWidth, -halfHeight, 0.0f, true);
        object->pHull->closeHull();
        object->onEdited();
    }

    // A plain wall, 400 high, in the meadow west of the bridge; the x of its right face.
    static constexpr float WALL_X = -600.0f, WALL_HALF_WIDTH = 32.0f, WALL_HALF_HEIGHT = 200.0f;
    float addWall() {
        outlineBox(addObject(V3(WALL_X, groundAt(WALL_X) + WALL_HALF_HEIGHT - 10.0f, 0.0f)), WALL_HALF_WIDTH,
                   WALL_HALF_HEIGHT);
        return WALL_X + WALL_HALF_WIDTH;
    }

    // A bending plant in the meadow west of the bridge, its fixed end at (PLANK_X, ground + the
    // height), laid flat to the right, 200 long and 40 thick, with a hull round it as a designer
    // gives it one in the editor.
    static constexpr float PLANK_X = -700.0f, PLANK_HEIGHT = 150.0f;
    VegetationBend* addPlank() {
        // 40 wide and 200 high: the strip runs along the image's height.
        Quad* image = addImage("plank:0", 40, 200);
        auto* plank = new VegetationBend();
        server->registerObject(plank, 0);
        controller->objectList->netAdd(plank);
        plank->sendConstruct(image);
        plank->netCallNetPostReplicate();
        plank->netCallNetPostReplicateGlobal();
        // A plant stands upright; laid down it is a plank.
        plank->setRotation(V3(0.0f, 0.0f, 0.0f));
        plank->setPosition(V3(PLANK_X, groundAt(PLANK_X) + PLANK_HEIGHT, 0.0f));
        outlineBox(plank, plank->strip()->halfWidth, plank->strip()->halfHeight);
        return plank;
    }

    Pig* pig = nullptr;
    Drawbridge* bridge = nullptr;
};

// The pig walks at the raised deck from the meadow, and jumps at it at moments before, as and
// after it gets there, from a run and from near by: it is stopped at the deck's foot and never
// comes out beyond it. A pig jumping into the deck slides a little way up its face, but never as
// high as its top end.
TEST_F(WorldAtEveryFrameRate, ARaisedDeckStopsThePigWalkingOrJumpingAtIt) {
    const float ground = groundAt(0.0f);
    const float top = deck().second.y;
    struct Approach {
        float from; // where the pig sets off, walking right
        double jump; // when it jumps, in seconds (none: walking only)
    };
    std::vector<Approach> approaches = {{-200.0f, -1.0}};
    for (const float from : {-100.0f, 100.0f})
        for (double jump = 0.2; jump < 1.05; jump += 0.1)
            approaches.push_back({from, jump});
    for (const Approach& approach : approaches)
        for (int rate : RATES) {
            SCOPED_TRACE(std::to_string(rate) + " frames a second, from " + std::to_string(approach.from) +
                         ", jumping at " + std::to_string(approach.jump));
            place(pig, V3(approach.from, ground + 1.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
            float nearest = 1e9f, highest = -1e9f;
            bool behind = false;
            play(
                rate, 3.0,
                [&](double t) {
                    std::vector<int> down = {key::DIK_RIGHT};
                    if (approach.jump >= 0.0 && nearestFrame(t, approach.jump, rate))
                        down.push_back(key::DIK_UP);
                    return down;
                },
                [&] {
                    const V3 at = pig->physPoint.position;
                    bool beside = false;
                    const float front = inFront(at, &beside);
                    nearest = std::min(nearest, std::fabs(front));
                    highest = std::max(highest, at.y);
                    behind = behind || (beside && front < -1.0f) || at.x > bridge->position.x + 60.0f;
                });
            EXPECT_FALSE(behind) << "the pig went through the deck, or over it";
            EXPECT_LT(nearest, 20.0f) << "the pig never came to the deck";
            if (approach.jump < 0.0)
                EXPECT_LT(highest, ground + 20.0f) << "walking, the pig climbed the deck";
            else
                EXPECT_LT(highest, top) << "the pig came up to the deck's top";
        }
}

// An apple kicked at the raised deck, flat or upwards, bounces back from it and comes to rest in
// the meadow.
TEST_F(WorldAtEveryFrameRate, ARaisedDeckStopsAKickedApple) {
    const float ground = groundAt(0.0f);
    Apple* apple = looseApple();
    ASSERT_NE(apple, nullptr);
    for (const float angle : {0.0f, 0.4f, 0.8f})
        for (int rate : RATES) {
            SCOPED_TRACE(std::to_string(rate) + " frames a second, kicked at " + std::to_string(angle));
            place(apple, V3(0.0f, ground + 30.0f, 0.0f), V3(768.0f * std::cos(angle), 768.0f * std::sin(angle), 0.0f));
            bool behind = false;
            play(
                rate, 3.0, [](double) { return std::vector<int>{}; },
                [&] {
                    bool beside = false;
                    const float front = inFront(apple->physPoint.position, &beside);
                    behind =
                        behind || (beside && front < -1.0f) || apple->physPoint.position.x > bridge->position.x + 60.0f;
                });
            EXPECT_FALSE(behind) << "the apple went through the deck";
            EXPECT_LT(apple->physPoint.position.x, bridge->position.x);
        }
}

// A plain wall, 400 high, in the meadow: the pig walking or jumping at it and an apple kicked at
// it stay on its side.
TEST_F(WorldAtEveryFrameRate, AWallStopsThePigAndAnApple) {
    const float face = addWall();
    const float ground = groundAt(WALL_X);
    Apple* apple = looseApple();
    ASSERT_NE(apple, nullptr);
    for (int rate : RATES) {
        SCOPED_TRACE(std::to_string(rate) + " frames a second");
        for (const bool jumps : {false, true}) {
            place(pig, V3(face + 300.0f, groundAt(face + 300.0f) + 1.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
            float leftmost = 1e9f, highest = -1e9f;
            play(
                rate, 3.0,
                [&](double t) {
                    std::vector<int> down = {key::DIK_LEFT};
                    if (jumps && nearestFrame(t, 0.6, rate))
                        down.push_back(key::DIK_UP);
                    return down;
                },
                [&] {
                    leftmost = std::min(leftmost, pig->physPoint.position.x);
                    highest = std::max(highest, pig->physPoint.position.y);
                });
            EXPECT_GE(leftmost, face - 1.0f) << (jumps ? "jumping" : "walking") << ", the pig went into the wall";
            EXPECT_LT(leftmost, face + 20.0f) << (jumps ? "jumping" : "walking") << ", the pig never came to the wall";
            EXPECT_LT(highest, ground + 2.0f * WALL_HALF_HEIGHT - 40.0f) << "the pig climbed the wall";
        }
        // The pig stands well off, where it bumps nothing the apple does.
        place(pig, V3(face + 700.0f, groundAt(face + 700.0f) + 1.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
        place(apple, V3(face + 200.0f, ground + 30.0f, 0.0f), V3(-768.0f, 200.0f, 0.0f));
        float leftmost = 1e9f;
        play(
            rate, 3.0, [](double) { return std::vector<int>{}; },
            [&] { leftmost = std::min(leftmost, apple->physPoint.position.x); });
        EXPECT_GE(leftmost, face - 1.0f) << "the apple went into the wall";
        EXPECT_LT(leftmost, face + 20.0f) << "the apple never came to the wall";
    }
}

// A wall gives the pig no jump: jumping at the wall and pressing jump again as it rises along it
// (soon after leaving the ground, while a jump from the ground would still be allowed) does not
// lift it any higher than the one jump, at any frame rate.
TEST_F(WorldAtEveryFrameRate, AWallGivesNoSecondJump) {
    const float face = addWall();
    const float ground = groundAt(face + 20.0f);
    // How high one jump from the ground takes the pig's feet.
    const Pig::Movement& moves = Pig::movementFor(0);
    const float jump = moves.jumpSpeed * moves.jumpSpeed / (-2.0f * moves.gravity);
    for (int rate : RATES)
        for (const double again : {0.05, 0.1, 0.15, 0.2}) {
            SCOPED_TRACE(std::to_string(rate) + " frames a second, jumping again after " + std::to_string(again));
            place(pig, V3(face + 60.0f, ground + 1.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
            float highest = -1e9f;
            play(
                rate, 1.5,
                [&](double t) {
                    std::vector<int> down = {key::DIK_LEFT};
                    const double jumpAt = 0.3;
                    if (nearestFrame(t, jumpAt, rate) || nearestFrame(t, jumpAt + again, rate))
                        down.push_back(key::DIK_UP);
                    return down;
                },
                [&] { highest = std::max(highest, pig->physPoint.position.y); });
            EXPECT_LT(highest, ground + jump + 20.0f) << "the pig jumped again off the wall";
            EXPECT_GT(highest, ground + jump - 30.0f) << "the pig did not jump";
        }
}

// The deck rises with the pig, or an apple, lying on it: it slides off the deck's free side into
// the meadow, and is never left behind the deck or under the ground.
TEST_F(WorldAtEveryFrameRate, ADeckRisingUnderThePigOrAnAppleTipsItIntoTheMeadow) {
    Apple* apple = looseApple();
    ASSERT_NE(apple, nullptr);
    for (PhysicsObject* thing : {static_cast<PhysicsObject*>(pig), static_cast<PhysicsObject*>(apple)})
        for (int rate : RATES) {
            SCOPED_TRACE(std::to_string(rate) + " frames a second, " + (thing == pig ? "the pig" : "an apple"));
            // The deck down, and the pig far off when the apple lies on it: it would bump the
            // apple that comes down to it.
            if (thing != pig)
                place(pig, V3(-800.0f, groundAt(-800.0f) + 1.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
            if (!bridge->bLowered)
                bridge->onSwitch();
            play(
                rate, 1.5, [](double) { return std::vector<int>{}; }, [] {});
            const auto [a, b] = deck();
            const V3 onDeck = a + (b - a) * 0.6f + V3(0.0f, 6.0f, 0.0f);
            place(thing, onDeck, V3(0.0f, 0.0f, 0.0f));
            play(
                rate, 0.3, [](double) { return std::vector<int>{}; }, [] {});
            // Up again with the thing on it.
            bridge->onSwitch();
            bool behind = false;
            play(
                rate, 3.0, [](double) { return std::vector<int>{}; },
                [&] {
                    bool beside = false;
                    const float front = inFront(thing->physPoint.position, &beside);
                    behind = behind || (beside && front < -1.0f);
                });
            EXPECT_FALSE(behind) << "it went through the deck";
            EXPECT_LT(thing->physPoint.position.x, bridge->position.x);
            EXPECT_GT(thing->physPoint.position.y, groundAt(thing->physPoint.position.x) - 2.0f)
                << "it is in the ground";
        }
}

// The pig or an apple dropped on a bending plank with a hull comes to rest on it (the pig's
// weight bends it), and rides it when the plank, bent down and let go, swings up and back, at
// every frame length: it never sinks into the plank nor through it to the meadow below. The
// plank's bend is asked for where it stood when the world's step began, as every moving solid's
// pose is.
TEST_F(WorldAtEveryFrameRate, ABendingPlankHoldsThePigAndAnApple) {
    VegetationBend* plank = addPlank();
    const BendQuad* strip = plank->strip();
    ASSERT_NE(strip, nullptr);
    const float halfWidth = strip->halfWidth, halfHeight = strip->halfHeight;
    Apple* apple = looseApple();
    ASSERT_NE(apple, nullptr);
    for (PhysicsObject* thing : {static_cast<PhysicsObject*>(pig), static_cast<PhysicsObject*>(apple)})
        for (const double frame : gametest::FRAME_LENGTHS) {
            SCOPED_TRACE(std::to_string(frame * 1000.0) + " ms frames, " + (thing == pig ? "the pig" : "an apple"));
            // At rest, and the pig far off while the apple is dropped.
            plank->spring.position = plank->spring.velocity = V3(0.0f, 0.0f, 0.0f);
            if (thing != pig)
                place(pig, V3(PLANK_X + 600.0f, groundAt(PLANK_X + 600.0f) + 1.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
            playFrames(
                frame, 0.2, [](double) { return std::vector<int>{}; }, [] {});
            place(thing, plank->local2world(V3(halfWidth * 0.3f, halfHeight + 40.0f, 0.0f)), V3(0.0f, 0.0f, 0.0f));
            // The deepest the thing came into the plank's top face while over the plank.
            float deepest = 0.0f;
            bool bent = false;
            const auto watch = [&] {
                const V3 local = plank->world2local(thing->physPoint.position);
                if (local.x > -halfWidth && local.x < halfWidth && local.y < halfHeight + 2.0f)
                    deepest = std::max(deepest, halfHeight - local.y);
                bent = bent || std::fabs(strip->bend) > 0.01f;
            };
            playFrames(
                frame, 1.5, [](double) { return std::vector<int>{}; }, watch);
            if (thing == pig) {
                EXPECT_TRUE(bent) << "the pig's weight did not bend the plank";
            }
            // Bent down and let go.
            plank->spring.position.y -= 0.4f;
            playFrames(
                frame, 2.0, [](double) { return std::vector<int>{}; }, watch);
            EXPECT_LT(deepest, 4.0f) << "it sank into the plank";
            EXPECT_GT(plank->world2local(thing->physPoint.position).y, halfHeight - 4.0f) << "it is not on the plank";
            EXPECT_GT(thing->physPoint.position.y, groundAt(thing->physPoint.position.x) + PLANK_HEIGHT * 0.5f)
                << "it fell to the meadow";
        }
}

} // namespace
