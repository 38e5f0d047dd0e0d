/*
 * Runs rabbits through their cycle of waiting below the mound, coming up, chewing, biting and
 * going down, and checks state, height, picture, sounds and what becomes of the apples. The
 * fixture sends the pig far off and hands each test a rabbit whose times were set before it joined
 * the level. The tests then tick it and read it between ticks, so a change is seen up to one tick
 * after it falls due, which is why measured times are compared within DT.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CreatureFixture.h"
#include "game/creatures/Rabbit.h"
#include "game/pig/BasketSlot.h"
#include "game/pig/Pig.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

using gametest::CreatureLevel;

// Near the level camera, so that the rabbit is on screen.
const V3 RABBIT_AT(0.0f, 100.0f, 0.0f);

class Rabbits : public CreatureLevel {
protected:
    void SetUp() override {
        CreatureLevel::SetUp();
        pig->setPosition(V3(-5000.0f, 40.0f, 0.0f));
    }
    // A rabbit with its times set before it joins the level.
    Rabbit* rabbitWith(double inTime, double outTime, double initialDelay = 0.0) {
        // The times have to be set before place(), because the rabbit leaves it already in its
        // first state: STATE_DOWN without a delay, STATE_NONE with one.
        Rabbit* rabbit = new Rabbit();
        rabbit->inTime = inTime;
        rabbit->outTime = outTime;
        rabbit->initialDelay = initialDelay;
        place(rabbit);
        rabbit->setPosition(RABBIT_AT);
        return rabbit;
    }
    // Finds the picture now shown by comparing skin pointers with the texture's list; a skin from
    // elsewhere gives -1, which is no index.
    int frameOf(Rabbit* rabbit) {
        const auto& skins = static_cast<Texture*>(qel->resourceManager->find("rabbit", true))->skins;
        for (size_t k = 0; k < skins.size(); ++k) {
            if (skins[k] == rabbit->rabbit->pSkin)
                return static_cast<int>(k);
        }
        return -1;
    }
    // The rabbit's height above the mound's origin point.
    float heightOf(Rabbit* rabbit) { return rabbit->rabbit->position.y - rabbit->pSkin->origin.y; }
};

TEST_F(Rabbits, ItComesUpAfterInTimeAndGoesDownAfterOutTimeForEver) {
    Rabbit* rabbit = rabbitWith(1.5, 1.5);
    EXPECT_EQ(rabbit->state, Rabbit::STATE_DOWN) << "replicated into a running level";
    EXPECT_EQ(heightOf(rabbit), -50.0f);

    // The changes come at 1.5 (up), 3.0 (down), 4.5 (up), 6.0 (down).
    std::vector<double> changes;
    int lastState = rabbit->state;
    double elapsed = 0.0;
    float highest = -100.0f;
    // Stops after the change at 6.0 and well before the one due at 7.5, so exactly four changes
    // are collected.
    while (elapsed < 6.2) {
        tickAll({rabbit});
        elapsed += DT;
        highest = std::max(highest, heightOf(rabbit));
        if (rabbit->state != lastState) {
            changes.push_back(elapsed);
            lastState = rabbit->state;
        }
    }
    ASSERT_EQ(changes.size(), 4u);
    const double expected[] = {1.5, 3.0, 4.5, 6.0};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(changes[i], expected[i], DT + 1e-9) << i;
    // It starts up at 1.5, has risen the 95 units from -50 to 45 by 2.5 and stays there until 3.0.
    EXPECT_EQ(highest, 45.0f) << "fully up a second after it starts coming up";
    EXPECT_EQ(soundsNamed("rabbitAppear"), 2);
    EXPECT_FALSE(playedSounds.back().forced);

    // A second after going down it is at the bottom again.
    for (int i = 0; i < 21; ++i)
        tickAll({rabbit});
    // The loop above ended just after 6.2 and 21 ticks add 1.05 s, so this is past the end of the
    // descent at 7.0 but before the next rise at 7.5.
    EXPECT_EQ(rabbit->state, Rabbit::STATE_DOWN);
    EXPECT_EQ(heightOf(rabbit), -50.0f);
}

TEST_F(Rabbits, ItChewsTwiceASecondWhileUpButNotInItsLastFifthOfASecond) {
    struct Case {
        double outTime;
        bool chews;
    };
    // With 0.2 s or less the whole time up falls in the part without chewing, while 0.25 leaves
    // one tick of 0.05 s for it.
    for (const Case& c : std::vector<Case>{{0.2, false}, {0.15, false}, {0.25, true}, {2.0, true}}) {
        SCOPED_TRACE(c.outTime);
        Rabbit* rabbit = rabbitWith(0.5, c.outTime);
        while (rabbit->state != Rabbit::STATE_UP)
            tickAll({rabbit});
        std::set<int> shown;
        std::vector<int> frames;
        while (rabbit->state == Rabbit::STATE_UP) {
            frames.push_back(frameOf(rabbit));
            shown.insert(frames.back());
            if (rabbit->stateLeft <= 0.2) {
                EXPECT_EQ(frames.back(), Rabbit::FRAME_REST) << "stops chewing before it goes down";
            }
            tickAll({rabbit});
        }
        EXPECT_EQ(shown.count(Rabbit::FRAME_CHEW_A) + shown.count(Rabbit::FRAME_CHEW_B) > 0, c.chews);
        if (c.outTime == 2.0) {
            // Two chews a second: it starts on frame 3 and changes frame every quarter second.
            int changes = 0;
            // Twenty entries make one second, five to a picture: B, A, B, A, hence three changes.
            // Entries 2, 8 and 12 lie inside their runs, away from the switches.
            for (size_t i = 1; i < 20; ++i)
                changes += frames[i] != frames[i - 1] ? 1 : 0;
            EXPECT_EQ(frames[0], Rabbit::FRAME_CHEW_B);
            EXPECT_EQ(frames[2], Rabbit::FRAME_CHEW_B);
            EXPECT_EQ(frames[8], Rabbit::FRAME_CHEW_A);
            EXPECT_EQ(frames[12], Rabbit::FRAME_CHEW_B);
            EXPECT_EQ(changes, 3);
        }
        EXPECT_EQ(frameOf(rabbit), Rabbit::FRAME_REST) << "going down";
        EXPECT_EQ(rabbit->chewTime, 0.0);
        rabbit->pendingDelete = 1;
    }
}

TEST_F(Rabbits, AnInitialDelayKeepsItDownInStateZeroForThatLong) {
    Rabbit* rabbit = rabbitWith(1.0, 1.0, 3.0);
    double elapsed = 0.0;
    while (rabbit->state == Rabbit::STATE_NONE && elapsed < 5.0) {
        EXPECT_EQ(frameOf(rabbit), Rabbit::FRAME_REST);
        EXPECT_EQ(heightOf(rabbit), -50.0f);
        tickAll({rabbit});
        elapsed += DT;
    }
    EXPECT_NEAR(elapsed, 3.0, DT + 1e-9);
    EXPECT_EQ(rabbit->state, Rabbit::STATE_DOWN);
    EXPECT_EQ(soundsNamed("rabbitAppear"), 0);
}

TEST_F(Rabbits, ItBitesOnlyWhenFullyUpAndOneLooseAppleAFrame) {
    Rabbit* rabbit = rabbitWith(0.1, 3.0);
    // Where the rabbit's body will be when fully up: every apple lies there.
    const V3 top = rabbit->rabbit->boundsCenter + V3(0.0f, 95.0f, 0.0f);
    Apple* resting = appleAt(top, false);
    Apple* carried = appleAt(top);
    A99Object* basket = addObject(top);
    BasketSlot slot;
    slot.pBasket = basket;
    carried->putInSlot(&slot);
    // If an apple already spoiled counted as a bite, it could use up the only one of that frame
    // and leave the first fresh apple whole.
    Apple* spoiled = appleAt(top);
    spoiled->spoil(Apple::SPOIL_MUD);
    Apple* first = appleAt(top);
    Apple* second = appleAt(top);

    bool touchedBeforeUp = false;
    // The loop ends with the tick that brings the height to 1, and that same tick must already
    // have bitten the first apple.
    while (rabbit->height.value < 1.0f) {
        ASSERT_LT(time, 5.0);
        touchedBeforeUp = touchedBeforeUp || rabbit->rabbit->collide(first);
        EXPECT_FALSE(first->bSpoiled) << "still coming up";
        EXPECT_FALSE(second->bSpoiled);
        tickAll({rabbit});
    }
    EXPECT_TRUE(touchedBeforeUp) << "the apples touched it on its way up";
    EXPECT_TRUE(first->bSpoiled);
    EXPECT_FALSE(second->bSpoiled) << "one apple a frame";
    tickAll({rabbit});
    EXPECT_TRUE(second->bSpoiled);
    EXPECT_FALSE(resting->bSpoiled);
    EXPECT_FALSE(carried->bSpoiled);
    EXPECT_EQ(slot.apple, carried) << "apples in the basket are left alone";
    // Spoiling takes the apple out of its slot, which is a local of this test and is gone when it
    // returns.
    carried->spoil(Apple::SPOIL_LOST);
}

TEST_F(Rabbits, InTheEditorItStaysDownInStateZero) {
    // Set before the rabbit is placed, as joining a running level would put it in STATE_DOWN. The
    // 40 ticks last 2 s, longer than a full cycle of 1.1 s.
    setEditing(true);
    Rabbit* rabbit = rabbitWith(0.1, 1.0);
    for (int i = 0; i < 40; ++i)
        tickAll({rabbit});
    EXPECT_EQ(rabbit->state, Rabbit::STATE_NONE);
    EXPECT_EQ(heightOf(rabbit), -50.0f);
    EXPECT_EQ(soundsNamed("rabbitAppear"), 0);
}

// Times of no time (or less, as a level file may have them) for both ways would move it up and
// down for ever at once: each way then takes one tick.
TEST_F(Rabbits, UpAndDownInNoTimeChangeOnceATick) {
    // Adding any finite time to minus infinity leaves it as it is, so a loop that tried to catch
    // up with such a time would not end.
    for (double time : {0.0, -HUGE_VAL}) {
        SCOPED_TRACE(time);
        Rabbit* rabbit = rabbitWith(time, time);
        EXPECT_EQ(rabbit->state, Rabbit::STATE_DOWN);
        std::vector<int> states;
        for (int i = 0; i < 4; ++i) {
            tickAll({rabbit});
            states.push_back(rabbit->state);
        }
        EXPECT_EQ(states,
                  (std::vector<int>{Rabbit::STATE_UP, Rabbit::STATE_DOWN, Rabbit::STATE_UP, Rabbit::STATE_DOWN}));
    }
}

} // namespace
