/*
 * Plays one scripted scene in which a pig meets sweets. The fixture extends the pig level's set-up
 * and enters each sweet with the server and in the controller's list; the test then advances the
 * level with step and reads delete flags, score and played sounds. Each phase goes on from the
 * state the last one left, so the order of the steps matters.
 */
#include "PigFixture.h"
#include "game/pig/Pig.h"
#include "game/pig/Sweet.h"
#include "game/world/GameController.h"

using namespace gametest;

namespace {

class PigSweets : public PigLevel {
protected:
    void SetUp() override {
        PigLevel::SetUp();
        // The sixteen frames of the sweet types.
        addFrames("sweets", 16);
        addSound("sweetPickup");
        addFont("fontSmallOutline");
    }
    Sweet* addSweet(V3 p, int value) {
        Sweet* sweet = new Sweet();
        server->registerObject(sweet, 0);
        controller->sweetList->netAdd(sweet);
        sweet->local_construct();
        sweet->setPosition(p);
        sweet->netPostReplicate();
        sweet->value = value;
        return sweet;
    }
};

} // namespace

TEST_F(PigSweets, ThePigEatsTheVisibleSweetsItTouchesAndSlurpsHalfASecondLater) {
    step();
    Sweet* touched = addSweet(pig->position + V3(10.0f, 0.0f, 0.0f), 25);
    Sweet* hidden = addSweet(pig->position + V3(-10.0f, 0.0f, 0.0f), 50);
    hidden->bHidden = true;
    Sweet* far = addSweet(pig->position + V3(500.0f, 0.0f, 0.0f), 100);
    EXPECT_EQ(touched->homeList, controller->sweetList);

    step();
    EXPECT_TRUE(touched->pendingDelete);
    EXPECT_FALSE(hidden->pendingDelete);
    EXPECT_FALSE(far->pendingDelete);
    EXPECT_EQ(controller->levelStats.score, 25);
    EXPECT_EQ(controller->levelStats.sweetsGot, 1);
    EXPECT_DOUBLE_EQ(pig->sweetTime, 0.5);

    // The swallow: once, when the half second has run out.
    int slurps = 0;
    double t = 0.0;
    for (int i = 0; i < 20; ++i) {
        // A sixteenth of a second is exact in binary, so eight steps add up to exactly 0.5; the
        // other twelve would show a second slurp.
        step({}, {}, 0.0625);
        t += 0.0625;
        if (playedCount("pigSlurp") > slurps) {
            ++slurps;
            EXPECT_DOUBLE_EQ(t, 0.5);
        }
    }
    EXPECT_EQ(slurps, 1);

    // Only while playing.
    pig->faint(nullptr, true);
    hidden->bHidden = false;
    step();
    EXPECT_FALSE(hidden->pendingDelete);
}
