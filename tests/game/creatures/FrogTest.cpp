/*
 * Drives the frog through its states by moving apples around it: idle, alert when an apple is in
 * sight, attack when it is within reach, swallow as the tongue comes back, then digest with a
 * catch or idle without one. Most checks read the state together with what shows it, namely the
 * head's skin and rotation, the tongue and the sounds played. The state changes inside a tick, so
 * the number and order of ticks matter: an apple within reach takes one tick to be noticed and a
 * second to be attacked.
 */
#include <cmath>
#include <string>
#include <vector>

#include "CreatureFixture.h"
#include "engine/Angles.h"
#include "game/creatures/Frog.h"
#include "game/pig/Pig.h"
#include "game/world/RenderProxy.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

using gametest::CreatureLevel;
// Near the level camera, so that sounds of every distance are heard.
const V3 FROG_AT(0.0f, 100.0f, 0.0f);

// The angle is in radians, counted from the positive x axis, so the table that is written in
// degrees converts before calling.
V3 polar(float distance, float angle) { return V3(distance * std::cos(angle), distance * std::sin(angle), 0.0f); }

class Frogs : public CreatureLevel {
protected:
    void SetUp() override {
        CreatureLevel::SetUp();
        // Leaves the pig 5000 units to the left, well beyond the distances at which the tests
        // place their apples.
        pig->setPosition(V3(-5000.0f, 40.0f, 0.0f));
    }
    // The rotation is in radians and a scaleX of -1 mirrors the frog to look left. Both are set
    // after the frog was replicated, so its first state is already chosen by then, but before the
    // first tick.
    Frog* frogAt(V3 p, float scaleX = 1.0f, float rotation = 0.0f) {
        Frog* frog = addCreature<Frog>();
        frog->rotation.z = rotation;
        frog->scale = V3(scaleX, 1.0f, 1.0f);
        frog->setPosition(p);
        return frog;
    }
    Skin* frame(int k) { return static_cast<Texture*>(qel->resourceManager->find("frog", true))->skins[k]; }
    // Sets the apple's own position, whereas appleAt places its body at the point. The position is
    // written directly, so updateVisuals has to follow to bring the rest of the apple up to date.
    void moveApple(Apple* apple, V3 p) {
        apple->position = p;
        apple->updateVisuals();
    }
    // Ticks the frog until it leaves its state (at most n ticks); the ticks it took.
    int untilStateChanges(Frog* frog, int n) {
        const int from = frog->state;
        for (int i = 1; i <= n; ++i) {
            tickAll({frog});
            if (frog->state != from)
                return i;
        }
        // Running out of ticks gives -1, which the callers catch by asking for a count above 0 or
        // for a range.
        return -1;
    }
};

TEST_F(Frogs, AnAppleInSightMakesItAlertAndTurnItsHeadAndWithinReachItAttacks) {
    Frog* frog = frogAt(FROG_AT);
    EXPECT_EQ(frog->state, Frog::STATE_IDLE) << "replicated into a running level";
    Apple* apple = appleAt(FROG_AT + polar(300.0f, 0.3f));

    tickAll({frog});
    EXPECT_EQ(frog->state, Frog::STATE_ALERT);
    EXPECT_EQ(frog->head->pSkin, frame(Frog::FRAME_HEAD_ALERT));
    ASSERT_EQ(soundsNamed("frogAlert"), 1);
    EXPECT_TRUE(playedSounds.back().forced);
    for (int i = 0; i < 10; ++i)
        tickAll({frog});
    EXPECT_EQ(frog->state, Frog::STATE_ALERT) << "300 away is out of reach";
    EXPECT_NEAR(frog->head->rotation.z, 0.3f, 1e-4);

    // The reach lies between the two distances used: 300 leaves the frog alert, 150 makes it
    // attack in the next tick.
    moveApple(apple, FROG_AT + polar(150.0f, -0.2f));
    tickAll({frog});
    EXPECT_EQ(frog->state, Frog::STATE_ATTACK);
    EXPECT_EQ(frog->head->pSkin, frame(Frog::FRAME_HEAD_ATTACK));
    EXPECT_FALSE(frog->tongue->bHidden);
    EXPECT_EQ(soundsNamed("frogAttack"), 1);
    EXPECT_FALSE(playedSounds.back().forced);

    moveApple(apple, FROG_AT + polar(500.0f, 0.0f));
    tickAll({frog});
    EXPECT_EQ(frog->state, Frog::STATE_ATTACK) << "the attack goes on without a target";
}

TEST_F(Frogs, ItSeesOnlyWithinAQuarterTurnConeAheadAndTurnsAMirroredHeadTheOtherWay) {
    struct Case {
        float scaleX;
        float rotation;
        float degrees; // the apple's direction from the frog
        bool seen;
        float head; // the head's rotation when seen
    };
    // The cone is 45 degrees to each side of where the frog looks, so 40 is seen and 50 is not.
    // The head turns in the frog's own frame: with a rotation of 0.1, which is 5.73 degrees, an
    // apple at 30 needs 24.27. A mirrored frog looks towards 180 and counts the other way, so 170
    // gives 10, and its rotation is added instead of taken off.
    const std::vector<Case> cases = {
        {1.0f, 0.0f, 0.0f, true, 0.0f},
        {1.0f, 0.0f, 40.0f, true, 40.0f},
        {1.0f, 0.0f, -40.0f, true, -40.0f},
        {1.0f, 0.0f, 50.0f, false, 0.0f},
        {1.0f, 0.0f, 180.0f, false, 0.0f},
        {1.0f, 0.0f, -120.0f, false, 0.0f},
        {1.0f, 0.1f, 30.0f, true, 30.0f - 5.7296f},
        {-1.0f, 0.0f, 180.0f, true, 0.0f},
        {-1.0f, 0.0f, 170.0f, true, 10.0f},
        {-1.0f, 0.0f, -170.0f, true, -10.0f},
        {-1.0f, 0.0f, 140.0f, true, 40.0f},
        {-1.0f, 0.0f, 130.0f, false, 0.0f},
        {-1.0f, 0.0f, 0.0f, false, 0.0f},
        {-1.0f, 0.1f, 170.0f, true, 10.0f + 5.7296f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scaleX) + " " + std::to_string(c.rotation) + " " + std::to_string(c.degrees));
        Frog* frog = frogAt(FROG_AT, c.scaleX, c.rotation);
        // At 250 the apple is in sight but does not set off an attack, so the state stays alert
        // while the head is read.
        Apple* apple = appleAt(FROG_AT + polar(250.0f, c.degrees * PI / 180.0f));
        tickAll({frog});
        tickAll({frog});
        EXPECT_EQ(frog->state, c.seen ? Frog::STATE_ALERT : Frog::STATE_IDLE);
        if (c.seen) {
            EXPECT_NEAR(frog->head->rotation.z, c.head * PI / 180.0f, 1e-3);
        }
        apple->pendingDelete = 1;
        frog->pendingDelete = 1;
        // The frog is also moved far off, so that it is nowhere near the next case's apple even if
        // it is still in the level.
        frog->setPosition(V3(-9000.0f, 5000.0f, 0.0f));
    }
}

TEST_F(Frogs, ItCatchesSwallowsAndDigestsOneAppleAndThenIgnoresApples) {
    Frog* frog = frogAt(FROG_AT);
    Apple* apple = appleAt(FROG_AT + polar(150.0f, 0.0f));
    tickAll({frog});
    tickAll({frog});
    ASSERT_EQ(frog->state, Frog::STATE_ATTACK);

    // The tongue starts at length 0 (no inverse transform to fail) and is fully out after 0.5 s.
    float longest = 0.0f;
    const int ticks = untilStateChanges(frog, 20);
    EXPECT_GE(ticks, 10);
    EXPECT_LE(ticks, 11);
    longest = frog->tongue->scale.x * frame(Frog::FRAME_TONGUE)->width;
    // The tongue grows by a tenth of the distance a tick, and the tick that changes the state no
    // longer lengthens it. A change at tick 11 leaves it at 150 * 10 * 0.1 = 150, one at tick 10
    // at 135.
    EXPECT_NEAR(longest, 150.0f * (ticks - 1) * 0.1f, 1.0f) << "the tongue reaches as far as its last step";
    ASSERT_EQ(frog->state, Frog::STATE_SWALLOW);
    EXPECT_EQ(frog->caughtApple.get(), apple);
    EXPECT_TRUE(apple->bSpoiled);
    // A caught apple is both spoiled and held: it can't be eaten by another creature and it moves
    // with the tongue.
    EXPECT_TRUE(apple->bHeld);

    // The apple rides on the tongue's tip back to the mouth.
    float lastX = apple->position.x;
    while (frog->state == Frog::STATE_SWALLOW) {
        tickAll({frog});
        // The frog looks right, so the way back to the mouth means that x may only fall, and never
        // below the frog's own x.
        EXPECT_LE(apple->position.x, lastX);
        EXPECT_GE(apple->position.x, FROG_AT.x);
        EXPECT_NEAR(apple->position.y, FROG_AT.y, 1e-3);
        lastX = apple->position.x;
    }
    EXPECT_LE(apple->position.x, FROG_AT.x + 150.0f * 0.2f + 0.01f) << "the last step starts at a fifth of the way";
    ASSERT_EQ(frog->state, Frog::STATE_DIGEST);
    EXPECT_TRUE(apple->proxy->bOwnerHidden) << "swallowed";
    EXPECT_TRUE(frog->tongue->bHidden);
    EXPECT_EQ(frog->head->pSkin, frame(Frog::FRAME_HEAD_DIGEST));
    ASSERT_EQ(soundsNamed("frogDigest"), 1);
    EXPECT_TRUE(playedSounds.back().forced);

    // This apple is ahead and within reach, so a frog that was not digesting would notice it in
    // the first of the 20 ticks.
    Apple* next = appleAt(FROG_AT + polar(100.0f, 0.0f));
    for (int i = 0; i < 20; ++i)
        tickAll({frog});
    EXPECT_EQ(frog->state, Frog::STATE_DIGEST);
    EXPECT_FALSE(next->bSpoiled);
    // The one alert is still that for the first apple, as the count runs over the whole test.
    EXPECT_EQ(soundsNamed("frogAlert"), 1);
}

TEST_F(Frogs, AnAppleKickedAwayDuringTheAttackIsNotSwallowedAndTheFrogGoesBackToIdle) {
    Frog* frog = frogAt(FROG_AT);
    const V3 seen = FROG_AT + polar(150.0f, 0.25f);
    Apple* apple = appleAt(seen);
    tickAll({frog});
    tickAll({frog});
    tickAll({frog});
    ASSERT_EQ(frog->state, Frog::STATE_ATTACK);
    // The apple goes away while the tongue is on its way out. The target point has to stay where
    // the apple was last seen, at about x 145, y 137, and must not follow it.
    moveApple(apple, FROG_AT + polar(1000.0f, 0.0f));

    ASSERT_GT(untilStateChanges(frog, 20), 0);
    EXPECT_EQ(frog->state, Frog::STATE_SWALLOW);
    EXPECT_NEAR(frog->tongueTarget.x, seen.x, 1e-3) << "the tongue reached for the last point it saw";
    EXPECT_NEAR(frog->tongueTarget.y, seen.y, 1e-3);
    EXPECT_NEAR(frog->tongue->rotation.z, 0.25f, 1e-4);
    // The swallow state is entered even with an empty tongue. The missing catch is what sends the
    // frog to idle afterwards and not to digest.
    EXPECT_EQ(frog->caughtApple.get(), nullptr);

    ASSERT_GT(untilStateChanges(frog, 20), 0);
    EXPECT_EQ(frog->state, Frog::STATE_IDLE);
    EXPECT_TRUE(frog->tongue->bHidden);
    EXPECT_EQ(frog->head->rotation.z, 0.0f);
    EXPECT_FALSE(apple->bSpoiled);
    EXPECT_FALSE(apple->bHeld);
}

TEST_F(Frogs, IdlePeriodsEndInATwoSecondHeadAnimationAndTheFirstOneIsSilent) {
    Frog* frog = frogAt(FROG_AT);
    struct Case {
        double left; // nextIdleAnim minus the tick's time
        int frame;
    };
    for (const Case& c : std::vector<Case>{{3.0, Frog::FRAME_HEAD_REST},
                                           {2.0, Frog::FRAME_HEAD_REST},
                                           {1.95, Frog::FRAME_HEAD_IDLE_A},
                                           {1.5, Frog::FRAME_HEAD_IDLE_B},
                                           {0.75, Frog::FRAME_HEAD_IDLE_B},
                                           {0.5, Frog::FRAME_HEAD_IDLE_C},
                                           {0.0, Frog::FRAME_HEAD_IDLE_C}}) {
        SCOPED_TRACE(c.left);
        // DT is added because the tick moves the clock first, which leaves exactly c.left on it
        // when the frog compares. The head is at rest down to 2.0 s, then shows A, B from 1.5 and
        // C from 0.5. At 0.0 the period is not over yet, since the time has to be passed.
        frog->nextIdleAnim = time + DT + c.left;
        tickAll({frog});
        EXPECT_EQ(frog->head->pSkin, frame(c.frame));
        EXPECT_EQ(frog->nextIdleAnim, time + c.left) << "not yet due";
    }
    frog->nextIdleAnim = time;
    tickAll({frog});
    EXPECT_GE(frog->nextIdleAnim, time + 5.0);
    EXPECT_LT(frog->nextIdleAnim, time + 10.0);

    // Croaks: none in the first period, then one when the next croak time has passed.
    EXPECT_EQ(soundsNamed("frogIdle"), 0);
    // The earlier ticks have set the first croak time without a sound. The loop stops just short
    // of it, so that the single tick after it has to croak.
    const double croak = frog->nextCroak;
    EXPECT_GT(croak, 0.0);
    while (time + DT <= croak)
        tickAll({frog});
    EXPECT_EQ(soundsNamed("frogIdle"), 0);
    tickAll({frog});
    EXPECT_EQ(soundsNamed("frogIdle"), 1);
    EXPECT_FALSE(playedSounds.back().forced);
    EXPECT_GE(frog->nextCroak, time + 5.0);
}

TEST_F(Frogs, InTheEditorTheFrogStaysInStateZeroAndIgnoresApples) {
    // Editing is switched on before the frog is made, because the frog takes its first state when
    // it is replicated.
    setEditing(true);
    Frog* frog = frogAt(FROG_AT);
    appleAt(FROG_AT + polar(100.0f, 0.0f));
    tickAll({frog});
    EXPECT_EQ(frog->state, Frog::STATE_NONE);
    EXPECT_TRUE(frog->tongue->bHidden);
}

} // namespace
