/*
 * Checks the pig's walking, jumping, landing and falling, and how area types and the umbrella
 * change them. A test puts the pig into a known state by writing its fields or calling airborne(),
 * runs ticks through step() or press(), and compares speed and position with values worked out
 * from the movement constants. Expected speeds scale with DT, 0.05 s here, so walking gains 150 a
 * tick and gravity takes 102.4. Cases in a loop share one pig, so a case has to set again whatever
 * the one before it changed.
 */
#include <cmath>

#include "PigFixture.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/mechanisms/DangerArea.h"
#include "game/pig/Pig.h"
#include "game/pig/Umbrella.h"
#include "game/pig/WingedHat.h"
#include "game/world/GameController.h"

using namespace gametest;

namespace {

class PigMoves : public PigLevel {
protected:
    // The pig in the air at height y (collision point), having left the ground airTime ago.
    void airborne(float y, double airTime, int jumpCount, V3 velocity = V3(0.0f, 0.0f, 0.0f)) {
        // The ground is released first, so the next tick starts in the air. The old position is
        // set with the new one, so that tick starts with no movement behind it.
        pig->setGroundSegment(nullptr);
        pig->physPoint.position = pig->physPoint.oldPosition = V3(0.0f, y, 0.0f);
        pig->airTime = airTime;
        pig->jumpCount = jumpCount;
        pig->velocity = velocity;
    }
};

} // namespace

TEST_F(PigMoves, StandsOnTheFloorAndWalksEitherBinding) {
    step();
    ASSERT_NE(pig->groundSegment.get(), nullptr);
    EXPECT_FLOAT_EQ(pig->physPoint.position.y, 0.0f);
    EXPECT_FLOAT_EQ(pig->velocity.x, 0.0f);
    EXPECT_EQ(pig->state, Pig::STATE_PLAYING);

    for (int key : {RIGHT, RIGHT2}) {
        // Starting from rest makes the gain of one tick exact: 3000 * 0.05 = 150 for either key.
        pig->velocity = V3(0.0f, 0.0f, 0.0f);
        step({key}, {key});
        EXPECT_FLOAT_EQ(pig->velocity.x, 3000.0f * DT) << key;
        EXPECT_TRUE(pig->bWalking);
        EXPECT_EQ(pig->facing, 1);
    }
    for (int key : {LEFT, LEFT2}) {
        pig->velocity = V3(0.0f, 0.0f, 0.0f);
        step({key}, {key});
        EXPECT_FLOAT_EQ(pig->velocity.x, -3000.0f * DT) << key;
        EXPECT_EQ(pig->facing, -1);
    }
    // Held long enough, the speed stops at the maximum.
    for (int i = 0; i < 20; ++i)
        step({RIGHT}, {RIGHT});
    EXPECT_FLOAT_EQ(pig->velocity.x, 384.0f);
    EXPECT_FLOAT_EQ(pig->physPoint.position.y, 0.0f);
    // Let go, the ground brakes it to a stop.
    step();
    // Braking takes 125 a tick: 384, 259, 134, 9. The fourth tick would reach -116 but stops at 0,
    // so braking does not turn the pig round.
    EXPECT_FLOAT_EQ(pig->velocity.x, 384.0f - 2500.0f * DT);
    step();
    step();
    EXPECT_FLOAT_EQ(pig->velocity.x, 384.0f - 3.0f * 2500.0f * DT);
    step();
    EXPECT_FLOAT_EQ(pig->velocity.x, 0.0f);
    EXPECT_FALSE(pig->bWalking);
}

TEST_F(PigMoves, TheFirstJumpHasAGraceAfterLeavingTheGroundAndTheWingedHatGivesOneMore) {
    struct Case {
        const char* what;
        double airTime;
        int jumpCount;
        bool hat;
        bool jumps;
    };
    // The first jump needs an airTime below 0.25. It is compared before the tick adds its own
    // 0.05, or 0.24 would already be too late. With the hat, a jumpCount of 1 allows one more jump
    // at any time, but the hat does not extend the grace of the first.
    const Case cases[] = {
        {"just left the ground", 0.0, 0, false, true},
        {"within the grace", 0.24, 0, false, true},
        {"grace over", 0.25, 0, false, false},
        {"second jump without the hat", 0.1, 1, false, false},
        {"second jump with the hat, any time", 5.0, 1, true, true},
        {"third jump with the hat", 0.1, 2, true, false},
        {"first jump late, even with the hat", 0.3, 0, true, false},
    };
    for (const Case& c : cases) {
        // The pig starts out falling, so a speed of exactly 768 can only come from a jump: it
        // replaces the old speed, and the jump tick adds no gravity.
        airborne(100.0f, c.airTime, c.jumpCount, V3(0.0f, -100.0f, 0.0f));
        pig->bHasMagicHat = c.hat;
        playedSounds.clear();
        press(JUMP);
        EXPECT_EQ(pig->velocity.y == 768.0f, c.jumps) << c.what << ": " << pig->velocity.y;
        EXPECT_EQ(pig->jumpCount, c.jumpCount + (c.jumps ? 1 : 0)) << c.what;
        EXPECT_EQ(playedCount("pigJump"), c.jumps ? 1 : 0) << c.what;
        // The hat's sound belongs to the second jump, the one made with a jumpCount of 1.
        EXPECT_EQ(playedCount("magicHat"), c.jumps && c.jumpCount == 1 ? 1 : 0) << c.what;
    }
}

TEST_F(PigMoves, AJumpIsAPressAndReadsEitherBinding) {
    // JUMP in both lists was already down in the frame before, so it is held and not a press.
    step({JUMP}, {JUMP});
    EXPECT_LE(pig->velocity.y, 0.0f);
    press(JUMP2);
    EXPECT_FLOAT_EQ(pig->velocity.y, 768.0f);
    EXPECT_EQ(pig->groundSegment.get(), nullptr);
}

TEST_F(PigMoves, WalkingOffALedgeLeavesAQuarterSecondForTheFirstJumpOnly) {
    // A ledge ending at x 0, high above the floor; the pig stands at its end, moving right.
    controller->hullList->remove(floor->pHull);
    addHull(HullShape{V3(0.0f, 0.0f, 0.0f), {{V3(-2000.0f, 0.0f, 0.0f), V3(-1.0f, 0.0f, 0.0f)}}});
    for (double lateBy : {0.20, 0.25}) {
        pig->physPoint.position = pig->physPoint.oldPosition = V3(-10.0f, 0.0f, 0.0f);
        // airTime is not reset here: the step below puts the pig onto the ledge, and landing sets
        // it to 0.
        pig->setGroundSegment(nullptr);
        pig->velocity = V3(200.0f, 0.0f, 0.0f);
        pig->jumpCount = 0;
        step({RIGHT}, {RIGHT});
        ASSERT_NE(pig->groundSegment.get(), nullptr);
        // Off the edge: airborne from here on.
        double off = 0.0;
        while (pig->groundSegment) {
            step({RIGHT}, {RIGHT});
            // A pig that never leaves the ledge fails here after about 20 ticks instead of looping
            // for ever.
            ASSERT_LT(off += DT, 1.0);
        }
        off = 0.0;
        // The tick that left the ledge already counts as 0.05 of air time. For 0.20 three more
        // ticks run before the press, for 0.25 four. The 1e-9 keeps rounding from adding another
        // tick.
        while (off + DT < lateBy - 1e-9) {
            step();
            off += DT;
        }
        press(JUMP);
        EXPECT_EQ(pig->velocity.y > 0.0f, lateBy < 0.25) << lateBy;
        press(JUMP);
        // After a first jump gravity has already taken the speed to 768 - 102.4 = 665.6; a second
        // jump would set it back to 768.
        EXPECT_LT(pig->velocity.y, 768.0f) << "no second jump without the hat, " << lateBy;
    }
}

TEST_F(PigMoves, AJumpFromRisingGroundTakesItsSpeedUpToTheCap) {
    struct Case {
        float rise;
        float expected;
    };
    // The ground's upward speed is added to the jump's 768: 300 gives 1068, while 900 would give
    // 1668 and is capped at 1536, twice the jump speed. Sinking ground takes nothing away.
    for (const Case& c : {Case{300.0f, 1068.0f}, Case{900.0f, 1536.0f}, Case{-300.0f, 768.0f}, Case{0.0f, 768.0f}}) {
        SCOPED_TRACE(c.rise);
        // Stops the last case's platform, so the pig settles on a floor at rest before this case
        // begins.
        beforeTick = nullptr;
        floor->setPosition(V3(0.0f, 0.0f, 0.0f));
        pig->physPoint.position = pig->physPoint.oldPosition = V3(0.0f, 0.0f, 0.0f);
        pig->velocity = V3(0.0f, 0.0f, 0.0f);
        step();
        ASSERT_NE(pig->groundSegment.get(), nullptr);
        // The platform moves; the pig rides along before it jumps.
        beforeTick = [&] { floor->setPosition(floor->position + V3(0.0f, c.rise * static_cast<float>(DT), 0.0f)); };
        // The floor moves by rise * 0.05 a tick, 15 units for 300. The pig has to stay in contact
        // and follow it, or there would be no ground speed to take into the jump.
        for (int i = 0; i < 3; ++i) {
            step();
            ASSERT_NE(pig->groundSegment.get(), nullptr);
            EXPECT_NEAR(pig->physPoint.position.y, floor->position.y, 0.01f);
        }
        press(JUMP);
        // The jump tick skips gravity and the ground's braking.
        EXPECT_NEAR(pig->velocity.y, c.expected, 0.05f);
    }
    // The callback holds a reference to c, which is gone once the loop ends.
    beforeTick = nullptr;
}

TEST_F(PigMoves, LandingStraightDownStopsDeadAndAnyHorizontalSpeedSlides) {
    struct Case {
        float vx;
        bool stops;
    };
    // Even -0.5 counts as horizontal speed and is kept whole: the landing tick does not brake.
    // airTime and jumpCount start above zero, so the airTime of 0 below comes from the landing.
    for (const Case& c : {Case{0.0f, true}, Case{100.0f, false}, Case{-0.5f, false}}) {
        SCOPED_TRACE(c.vx);
        airborne(10.0f, 1.0, 1, V3(c.vx, -400.0f, 0.0f));
        step();
        ASSERT_NE(pig->groundSegment.get(), nullptr);
        EXPECT_FLOAT_EQ(pig->physPoint.position.y, 0.0f);
        EXPECT_FLOAT_EQ(pig->velocity.y, 0.0f);
        EXPECT_EQ(pig->velocity.x == 0.0f, c.stops);
        if (c.stops) {
            EXPECT_FLOAT_EQ(pig->physPoint.position.x, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(pig->velocity.x, c.vx);
        }
        EXPECT_EQ(pig->airTime, 0.0);
    }
}

TEST_F(PigMoves, AnImpactAbove500Squashes) {
    // The impact is the speed at the hit: the fall speed plus this frame's gravity.
    const float gravity = 2048.0f * static_cast<float>(DT);
    // Gravity adds 102.4 in the tick, so the two middle entries hit at 499 and 501, one on either
    // side of the limit. They are written as positive sizes and get their sign below.
    for (float vy : {-300.0f, 500.0f - gravity - 1.0f, 500.0f - gravity + 1.0f, -600.0f}) {
        const float fall = vy > 0.0f ? -vy : vy;
        SCOPED_TRACE(fall);
        airborne(10.0f, 1.0, 1, V3(0.0f, fall, 0.0f));
        pig->squash = 0.0f;
        step();
        ASSERT_NE(pig->groundSegment.get(), nullptr);
        // The impact keeps its downward sign, so a harder hit is a smaller number.
        EXPECT_FLOAT_EQ(pig->lastImpactSpeed, fall - gravity);
        // Set to 1, and already a frame into its quarter second.
        EXPECT_FLOAT_EQ(pig->squash, fall - gravity < -500.0f ? 1.0f - 4.0f * static_cast<float>(DT) : 0.0f);
    }
}

TEST_F(PigMoves, OnlySteepHitsLockWalkingAndJumpingForOneTick) {
    // A wall rising from the floor at x 20, its free side facing left.
    addHull(HullShape{V3(0.0f, 0.0f, 0.0f), {{V3(20.0f, 0.0f, 0.0f), V3(20.0f, 400.0f, 0.0f)}}});
    // airborne() puts the pig at x 0, so the line after it moves the pig to x 10, next to the
    // wall. At 600 it covers 30 in a tick and meets the wall at x 20.
    airborne(200.0f, 0.0, 0, V3(600.0f, 0.0f, 0.0f));
    pig->physPoint.position = pig->physPoint.oldPosition = V3(10.0f, 200.0f, 0.0f);
    step();
    ASSERT_NE(pig->groundSegment.get(), nullptr);
    // A wall becomes the ground segment just as a floor does; being steep is what costs the pig
    // its input in the next tick.
    EXPECT_TRUE(pig->groundSegment->isSteep());
    EXPECT_FALSE(pig->bInputReady);
    EXPECT_NEAR(pig->velocity.x, 0.0f, 1e-3f);
    // The next tick reads no keys, though the jump's grace has not run out.
    playedSounds.clear();
    // JUMP is missing from the second list, so this is a fresh press that would jump if keys were
    // read.
    step({LEFT, JUMP}, {});
    EXPECT_FALSE(pig->bWalking);
    EXPECT_LT(pig->velocity.y, 0.0f);
    EXPECT_EQ(playedCount("pigJump"), 0);
}

TEST_F(PigMoves, PressingRightWhileMovingLeftIsNotPushingSoTheGroundBrakesToo) {
    step();
    pig->velocity = V3(-300.0f, 0.0f, 0.0f);
    step({RIGHT}, {RIGHT});
    // Acceleration and braking together: -300 + 150 + 125.
    EXPECT_FLOAT_EQ(pig->velocity.x, -25.0f);
    EXPECT_EQ(pig->facing, 1);
    // Once it moves right, it pushes: no braking.
    pig->velocity = V3(-100.0f, 0.0f, 0.0f);
    step({RIGHT}, {RIGHT});
    // Whether the pig pushes is judged after the acceleration: -100 + 150 = 50 already points
    // right, so nothing brakes. Above, -300 + 150 was still to the left.
    EXPECT_FLOAT_EQ(pig->velocity.x, 50.0f);
}

TEST_F(PigMoves, TheMovementRowFollowsTheAreaTypeAndOutOfRangeTypesWalkNormally) {
    struct Row {
        int type;
        float acceleration, maxSpeed, deceleration, jumpSpeed, gravity;
    };
    // Type 1 divides acceleration and braking by 8 and leaves the rest. Types 2 and 3 lower top
    // speed, jump and gravity together, to a half and a quarter. The other types, with -1 and 1000
    // for values outside the table, get the numbers of type 0.
    const Row rows[] = {
        {0, 3000, 384, 2500, 768, -2048}, {1, 375, 384, 312.5f, 768, -2048}, {2, 375, 192, 2500, 384, -1024},
        {3, 187.5f, 96, 2500, 192, -512}, {4, 3000, 384, 2500, 768, -2048},  {5, 3000, 384, 2500, 768, -2048},
        {6, 3000, 384, 2500, 768, -2048}, {-1, 3000, 384, 2500, 768, -2048}, {1000, 3000, 384, 2500, 768, -2048},
    };
    for (const Row& r : rows) {
        const Pig::Movement& m = Pig::movementFor(r.type);
        EXPECT_EQ(m.acceleration, r.acceleration) << r.type;
        EXPECT_EQ(m.maxSpeed, r.maxSpeed) << r.type;
        EXPECT_EQ(m.deceleration, r.deceleration) << r.type;
        EXPECT_EQ(m.jumpSpeed, r.jumpSpeed) << r.type;
        EXPECT_EQ(m.gravity, r.gravity) << r.type;
    }
}

TEST_F(PigMoves, TheUmbrellaSlowsTheFallOnlyOutsideAreasWhileFallingOrAtRest) {
    pig->bHasUmbrella = true;
    struct Case {
        float vy;
        int state;
        bool umbrella;
    };
    for (const Case& c : {Case{0.0f, Pig::STATE_PLAYING, true}, Case{-100.0f, Pig::STATE_PLAYING, true},
                          Case{10.0f, Pig::STATE_PLAYING, false}, Case{-100.0f, Pig::STATE_FAINTED, false}}) {
        pig->velocity.y = c.vy;
        pig->state = c.state;
        // currentMovement() returns a reference, so comparing addresses shows which row was chosen
        // and not just equal numbers.
        EXPECT_EQ(&pig->currentMovement() == &Pig::UMBRELLA_MOVEMENT, c.umbrella) << c.vy << " " << c.state;
    }
    pig->state = Pig::STATE_PLAYING;
    pig->bHasUmbrella = false;
    pig->velocity.y = -100.0f;
    EXPECT_NE(&pig->currentMovement(), &Pig::UMBRELLA_MOVEMENT);

    // Falling with it: gravity -256 in the tick; it opens with a sound at the top of a jump.
    pig->bHasUmbrella = true;
    airborne(500.0f, 0.5, 1, V3(0.0f, -10.0f, 0.0f));
    // Rising in the last tick and falling now marks the top of the jump, which sets off the
    // opening sound. After the step the last speed is downward too, so the second step adds no
    // sound.
    pig->lastVelocity = V3(0.0f, 20.0f, 0.0f);
    step();
    EXPECT_FLOAT_EQ(pig->velocity.y, -10.0f - 256.0f * static_cast<float>(DT));
    EXPECT_EQ(playedCount("umbrellaOpen"), 1);
    step();
    EXPECT_EQ(playedCount("umbrellaOpen"), 1);
}

TEST_F(PigMoves, AreasChooseTheMovementAndAcidOrHazardsThrowThePigAwayFainted) {
    // A round area of radius 1600 centred 100 left of the pig.
    DangerArea* area = new DangerArea();
    server->registerObject(area, 0);
    controller->dangerAreaList->netAdd(area);
    area->local_construct();
    area->scale = V3(100.0f, 100.0f, 1.0f);
    area->setPosition(pig->position + V3(-100.0f, 0.0f, 0.0f));
    area->netPostReplicate();
    struct Case {
        int type;
        bool faints;
        float topSpeed;
    };
    for (const Case& c : {Case{1, false, 384.0f}, Case{2, false, 192.0f}, Case{3, false, 96.0f}, Case{4, true, 0.0f},
                          Case{5, true, 0.0f}}) {
        SCOPED_TRACE(c.type);
        area->areaType = static_cast<DangerArea::TypeEnum>(c.type);
        // Types 4 and 5 leave the pig fainted and thrown, so state, place and speed are put back
        // before each case.
        pig->setState(Pig::STATE_PLAYING, 0.0, true);
        pig->stateLeft = 0.0;
        pig->physPoint.position = pig->physPoint.oldPosition = V3(0.0f, 0.0f, 0.0f);
        pig->velocity = V3(0.0f, 0.0f, 0.0f);
        step();
        EXPECT_EQ(pig->pDangerArea.get(), area);
        EXPECT_EQ(pig->state == Pig::STATE_FAINTED, c.faints);
        if (c.faints) {
            // The area's centre lies straight to the left, so the throw of 512 goes wholly to the
            // right.
            EXPECT_NEAR(pig->velocity.x, 512.0f, 0.01f);
            EXPECT_NEAR(pig->velocity.y, 0.0f, 0.01f);
            continue;
        }
        // Walking left, deeper into the area, for a while.
        for (int i = 0; i < 60; ++i)
            step({LEFT}, {LEFT});
        // The 60 ticks are 3 s. Type 1 gains 18.75 a tick and needs 21 ticks to reach 384. It
        // covers at most 1152, so the pig is still inside the radius of 1600 when its speed is
        // read.
        EXPECT_FLOAT_EQ(pig->velocity.x, -c.topSpeed);
    }
    // Protected, the hazard does nothing.
    pig->setState(Pig::STATE_PLAYING, 0.0, true);
    pig->stateLeft = 0.0;
    pig->physPoint.position = pig->physPoint.oldPosition = V3(0.0f, 0.0f, 0.0f);
    // The area is still of type 5 from the last case, so the protection is what keeps the pig
    // playing.
    pig->protectionTime = 1.0;
    step();
    EXPECT_EQ(pig->state, Pig::STATE_PLAYING);
}
