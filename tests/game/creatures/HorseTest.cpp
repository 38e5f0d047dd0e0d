/*
 * Checks how the horse notices, follows and bites apples, and what it does when there are none. An
 * apple in sight makes it alert and turns its head, an apple that reaches the head is bitten and
 * starts a lick of one second, and then the horse is idle again. The head is a separate object
 * with its own facing and rotation relative to the horse, so the tests look at both those values
 * and the direction that results in the world. Table cases share one level, so each takes its
 * horse and apple away at the end.
 */
#include <cmath>
#include <string>
#include <vector>

#include "CreatureFixture.h"
#include "game/creatures/Horse.h"
#include "game/pig/BasketSlot.h"
#include "game/pig/Pig.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

using gametest::CreatureLevel;

// Near the level camera, so that sounds of every distance are heard.
const V3 HORSE_AT(0.0f, 100.0f, 0.0f);

class Horses : public CreatureLevel {
protected:
    void SetUp() override {
        CreatureLevel::SetUp();
        // Keeps the pig 5000 units away, so that the apples a test places are what is near the
        // horse.
        pig->setPosition(V3(-5000.0f, 40.0f, 0.0f));
    }
    Horse* horseAt(V3 p, float scaleX = 1.0f) {
        Horse* horse = addCreature<Horse>();
        horse->scale = V3(scaleX, 1.0f, 1.0f);
        horse->setPosition(p);
        return horse;
    }
    // Takes an object out of the level for the next case of a table.
    void retire(A99Object* object) {
        // The mark alone may leave the object in the level for a while, so it is moved out of
        // range too.
        object->pendingDelete = 1;
        object->setPosition(V3(-9000.0f, 5000.0f, 0.0f));
    }
    Skin* frame(const char* picture, int k) {
        return static_cast<Texture*>(qel->resourceManager->find(picture, true))->skins[k];
    }
    // Moves the apple's own position, not the centre of its body; sweepPastTheHead corrects for
    // the difference.
    void moveApple(Apple* apple, V3 p) {
        apple->position = p;
        apple->updateVisuals();
    }
    // Moves the apple's body in steps of 10 along y = the head's height, from right of the head to
    // left of it, one tick a step; whether the horse bit on the way.
    bool sweepPastTheHead(Horse* horse, Apple* apple) {
        const V3 head = horse->head->boundsCenter;
        // The offset from the apple's position to its body's centre. Taking it off the wanted
        // point puts the body, and not the position, at the height of the head.
        const V3 toBody = apple->boundsCenter - apple->position;
        // The sweep makes at most 51 stops, from 250 right of the head to 250 left. The head's
        // centre is read once before it, so the line stays straight even when the head turns
        // towards the apple.
        for (float x = head.x + 250.0f; x >= head.x - 250.0f; x -= 10.0f) {
            moveApple(apple, V3(x, head.y, 0.0f) - toBody);
            tickAll({horse});
            // Returns at once on a bite, so the caller finds the horse at the very start of its
            // lick.
            if (horse->state == Horse::STATE_EATING)
                return true;
        }
        return false;
    }
};

TEST_F(Horses, ItBitesLooseAndBasketApplesThatReachItsHeadAndLicksItsLipsForASecond) {
    enum class Kind { Loose, Basket, Resting, Spoiled };
    struct Case {
        Kind kind;
        const char* name;
        bool eats;
    };
    for (const Case& c : std::vector<Case>{{Kind::Loose, "loose", true},
                                           {Kind::Basket, "in the pig's basket", true},
                                           {Kind::Resting, "resting", false},
                                           {Kind::Spoiled, "spoiled", false}}) {
        SCOPED_TRACE(c.name);
        // The list of played sounds goes on growing over the cases, so each case compares with the
        // count at its start.
        const int alerts = soundsNamed("horseAlert");
        const int digests = soundsNamed("horseDigest");
        Horse* horse = horseAt(HORSE_AT);
        ASSERT_EQ(horse->state, Horse::STATE_IDLE) << "replicated into a running level";
        Apple* apple = appleAt(HORSE_AT + V3(300.0f, 0.0f, 0.0f), c.kind != Kind::Resting);
        A99Object* basket = addObject(HORSE_AT + V3(300.0f, 0.0f, 0.0f));
        // The slot lives for one round of the loop, and only the basket case puts the apple in it.
        BasketSlot slot;
        slot.pBasket = basket;
        if (c.kind == Kind::Basket)
            apple->putInSlot(&slot);
        if (c.kind == Kind::Spoiled)
            apple->spoil(Apple::SPOIL_WORM);

        // At 300 units the apple is in sight but not at the head, so the horse may become alert
        // here and must not bite yet.
        tickAll({horse});
        EXPECT_EQ(horse->state, c.eats ? Horse::STATE_ALERT : Horse::STATE_IDLE);
        EXPECT_EQ(soundsNamed("horseAlert") - alerts, c.eats ? 1 : 0);
        if (c.eats) {
            EXPECT_TRUE(playedSounds.back().forced) << "the alert is always heard";
        }

        const bool bitten = sweepPastTheHead(horse, apple);
        EXPECT_EQ(bitten, c.eats);
        // The apple spoiled beforehand stays spoiled, so for that case the state and the sound
        // count show that no bite took place.
        EXPECT_EQ(apple->bSpoiled, c.eats || c.kind == Kind::Spoiled);
        if (!c.eats) {
            EXPECT_EQ(horse->state, Horse::STATE_IDLE);
            EXPECT_EQ(soundsNamed("horseDigest"), digests);
        } else {
            EXPECT_FALSE(apple->bHeld) << "bitten, not held";
            EXPECT_EQ(slot.apple, nullptr) << "a bitten apple leaves the basket";
            EXPECT_EQ(horse->state, Horse::STATE_EATING);
            EXPECT_EQ(soundsNamed("horseDigest") - digests, 1);
            EXPECT_FALSE(playedSounds.back().forced);
            EXPECT_FALSE(horse->lick->bHidden);
            EXPECT_EQ(horse->lick->pSkin, frame("horse-lick", 0)) << "the lick starts";

            // One lick over one second, then back to idle with the lick put away.
            double eaten = 0.0;
            // The limit of 2 s ends the loop if the lick never finishes; the check for about 1 s
            // then fails instead of the test hanging.
            while (horse->state == Horse::STATE_EATING && eaten < 2.0) {
                EXPECT_FALSE(horse->lick->bHidden);
                tickAll({horse});
                eaten += DT;
            }
            EXPECT_NEAR(eaten, 1.0, DT + 1e-9);
            EXPECT_EQ(horse->lick->pSkin, frame("horse-lick", 1)) << "the lick ends on its last frame";
            EXPECT_EQ(horse->state, Horse::STATE_IDLE);
            EXPECT_TRUE(horse->lick->bHidden);
        }
        // An apple still in the slot would be left with a pointer to a local that is about to go,
        // so it is spoiled as lost before the round ends.
        if (apple->pSlot)
            apple->spoil(Apple::SPOIL_LOST);
        apple->pendingDelete = 1;
        retire(basket);
        retire(horse);
    }
}

TEST_F(Horses, ItNoticesTheNearestAppleWithin400UnitsAndForgetsItWhenItLeaves) {
    Horse* horse = horseAt(HORSE_AT);
    Apple* apple = appleAt(HORSE_AT + V3(0.0f, 401.0f, 0.0f));
    tickAll({horse});
    EXPECT_EQ(horse->state, Horse::STATE_IDLE) << "401 away is out of sight";
    moveApple(apple, HORSE_AT + V3(0.0f, 399.0f, 0.0f));
    tickAll({horse});
    EXPECT_EQ(horse->state, Horse::STATE_ALERT);

    // Of two apples the nearer one decides which way the head looks.
    Apple* farther = appleAt(HORSE_AT + V3(-250.0f, 0.0f, 0.0f));
    Apple* nearer = appleAt(HORSE_AT + V3(200.0f, 0.0f, 0.0f));
    tickAll({horse});
    EXPECT_EQ(horse->headFacing, 1.0f);
    // The right apple moves from 200 to 300 away, which makes the left one at 250 the nearest. The
    // third, 399 above, is the farthest both times and has no say.
    moveApple(nearer, HORSE_AT + V3(300.0f, 0.0f, 0.0f));
    tickAll({horse});
    EXPECT_EQ(horse->headFacing, -1.0f);
    EXPECT_EQ(horse->head->pSkin, frame("horse-head", Horse::HEAD_ALERT));

    // With every apple gone it goes back to idle; the head keeps its turn.
    for (Apple* a : {apple, farther, nearer})
        moveApple(a, HORSE_AT + V3(0.0f, 2000.0f, 0.0f));
    tickAll({horse});
    EXPECT_EQ(horse->state, Horse::STATE_IDLE);
    // Going idle does not turn the head back: it still faces left, as it did for the last apple.
    EXPECT_EQ(horse->head->scale.x, -1.0f);
}

TEST_F(Horses, APlainOrMirroredHorseTurnsItsHeadTowardsApplesOnEitherSide) {
    struct Case {
        float scaleX;
        float dx, dy; // the apple's place from the horse
        float facing;
        float angle; // the head's rotation
    };
    // About 0.32 radians, the slope to an apple 300 across and 100 up.
    const float up = std::atan2(100.0f, 300.0f);
    // The facing is relative to the horse, so a mirrored one has -1 for an apple on the right. The
    // angle changes sign with the facing: an apple up on a plain horse's left needs -0.32, as the
    // head is flipped there. It is limited to 0.5 either way: 150 across and 300 up would be 1.11
    // and gives 0.5.
    const std::vector<Case> cases = {
        {1.0f, 300.0f, 0.0f, 1.0f, 0.0f},      {1.0f, -300.0f, 0.0f, -1.0f, 0.0f},  {1.0f, 300.0f, 100.0f, 1.0f, up},
        {1.0f, -300.0f, 100.0f, -1.0f, -up},   {1.0f, 300.0f, -100.0f, 1.0f, -up},  {1.0f, 150.0f, 300.0f, 1.0f, 0.5f},
        {1.0f, -150.0f, -300.0f, -1.0f, 0.5f}, {-1.0f, 300.0f, 0.0f, -1.0f, 0.0f},  {-1.0f, -300.0f, 0.0f, 1.0f, 0.0f},
        {-1.0f, -300.0f, 100.0f, 1.0f, up},    {-1.0f, 300.0f, 100.0f, -1.0f, -up}, {-1.0f, 300.0f, -100.0f, -1.0f, up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scaleX) + " " + std::to_string(c.dx) + " " + std::to_string(c.dy));
        Horse* horse = horseAt(HORSE_AT, c.scaleX);
        Apple* apple = appleAt(HORSE_AT);
        moveApple(apple, HORSE_AT + V3(c.dx, c.dy, 0.0f));
        tickAll({horse});
        // The first tick makes the horse alert; the head is read after a second one, when it has
        // followed the apple.
        tickAll({horse});
        ASSERT_EQ(horse->state, Horse::STATE_ALERT);
        EXPECT_EQ(horse->headFacing, c.facing);
        EXPECT_NEAR(horse->head->rotation.z, c.angle, 1e-4);
        EXPECT_EQ(horse->head->scale.x, c.facing);
        const V3 origin = horse->pSkin->origin;
        // The head hangs at a different point for each facing, 12 from the skin's origin when it
        // looks forward and 66 when it looks back, at the same height.
        EXPECT_EQ(horse->head->position.x, origin.x + (c.facing > 0.0f ? 12.0f : 66.0f));
        EXPECT_EQ(horse->head->position.y, origin.y + 32.0f);

        // In the world the muzzle points to the apple's side, and up or down with it.
        const V3 muzzle =
            horse->head->local2world(V3(1.0f, 0.0f, 0.0f)) - horse->head->local2world(V3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(muzzle.x > 0.0f, c.dx > 0.0f);
        // For a level apple the y part is about 0 and its sign says nothing, so it is not
        // compared.
        if (c.dy != 0.0f) {
            EXPECT_EQ(muzzle.y > 0.0f, c.dy > 0.0f);
        }
        apple->pendingDelete = 1;
        retire(horse);
    }
}

TEST_F(Horses, IdleItBlinksNowAndThenAndNeighsOnlyAfterTheFirstSilentPeriod) {
    Horse* horse = horseAt(HORSE_AT);
    struct Case {
        double left; // nextBlink minus the tick's time
        int frame;
    };
    for (const Case& c :
         std::vector<Case>{{1.0, Horse::HEAD_REST}, {0.15, Horse::HEAD_REST}, {0.05, Horse::HEAD_BLINK}}) {
        SCOPED_TRACE(c.left);
        // The tick adds DT to the clock before the horse looks at it, which leaves exactly c.left.
        // The eyes are still open 0.15 s before the due time and closed 0.05 s before it.
        horse->nextBlink = time + DT + c.left;
        tickAll({horse});
        EXPECT_EQ(horse->head->pSkin, frame("horse-head", c.frame));
        EXPECT_EQ(horse->nextBlink, time + c.left) << "not yet due";
    }
    // The due time is now, so the next tick is past it and has to draw a new one, 0.1 to 3 s
    // ahead.
    horse->nextBlink = time;
    tickAll({horse});
    EXPECT_GE(horse->nextBlink, time + 0.1);
    EXPECT_LT(horse->nextBlink, time + 3.0);

    EXPECT_EQ(soundsNamed("horseIdle"), 0);
    // This time was set by the ticks above without a neigh. The loop ends on the last tick that
    // does not pass it, so the sound must come with the next one.
    const double neigh = horse->nextIdleSound;
    EXPECT_GT(neigh, 0.0);
    while (time + DT <= neigh)
        tickAll({horse});
    EXPECT_EQ(soundsNamed("horseIdle"), 0);
    tickAll({horse});
    EXPECT_EQ(soundsNamed("horseIdle"), 1);
    EXPECT_FALSE(playedSounds.back().forced);
    EXPECT_GE(horse->nextIdleSound, time + 5.0);
    EXPECT_LT(horse->nextIdleSound, time + 10.0);
}

TEST_F(Horses, InTheEditorItStaysInStateZeroAndIgnoresApples) {
    // Has to come before the horse is made, as its first state is set on replication. The apple
    // then passes right through the head, which would be a bite in a running level.
    setEditing(true);
    Horse* horse = horseAt(HORSE_AT);
    Apple* apple = appleAt(HORSE_AT);
    EXPECT_FALSE(sweepPastTheHead(horse, apple));
    EXPECT_EQ(horse->state, Horse::STATE_NONE);
    EXPECT_EQ(soundsNamed("horseAlert"), 0);
}

} // namespace
