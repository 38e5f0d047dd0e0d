/*
 * Checks how piglets time their hops, pick walking targets and change state, by stepping a level
 * frame by frame and reading the piglets' fields. Hops are seen both through the recorded jump
 * sounds and through a piglet's own hop count. Several tests write the next hop time or the target
 * directly, so that a random choice cannot decide the outcome. Where the randomness itself is
 * tested, many draws are taken and their extremes are held against the allowed range.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "HouseFixture.h"
#include "game/pig/House.h"
#include "game/pig/Piglet.h"

using namespace pigtest;

namespace {

class Piglets : public HouseLevel {
protected:
    // Counts over the whole level, not per piglet, so a test that uses several piglets in turn has
    // to clear the recorded sounds and take the earlier piglet out of play.
    int jumps() const {
        return static_cast<int>(std::count_if(playedSounds.begin(), playedSounds.end(),
                                              [](const PlayedSound& s) { return s.name == "pigletJump"; }));
    }
    // Frames for the seconds of level time; returns how many hops the watched piglet started in
    // them.
    int run(double seconds, Piglet* watched = nullptr) {
        const double end = controller->time + seconds;
        int hops = 0;
        // The small slack absorbs rounding: if the frame steps add up to a hair under the end, no
        // extra frame is run. The loop can overshoot the end by part of a frame.
        while (controller->time < end - 1e-9) {
            // Compared frame by frame because the count falls back once the piglet lands: a hop
            // that began and ended inside the run would leave no difference between its two ends.
            const int before = watched ? watched->hopCount : 0;
            frame();
            // A hop counts until the piglet stands again, which takes longer than a frame.
            if (watched && watched->hopCount > before)
                ++hops;
        }
        return hops;
    }
};

TEST_F(Piglets, ThePassAtTheFirstScheduledTimeOnlySchedules) {
    Piglet* piglet = addPiglet(2, V3(500.0f, -40.0f, 0.0f));
    EXPECT_EQ(run(0.01, piglet), 0);
    EXPECT_GT(piglet->nextHopTime, 0.0);
    EXPECT_EQ(jumps(), 0);
    EXPECT_EQ(piglet->hopCount, 0);
    // Type 2 tries again within 0.1 to 3 s.
    const double first = piglet->nextHopTime - controller->time;
    EXPECT_GE(first, 0.1 - FRAME);
    EXPECT_LE(first, 3.0 + FRAME);
    // 3.2 s is longer than the longest delay of 3.0 s, so at least one hop falls due whatever was
    // drawn.
    EXPECT_GE(run(3.2, piglet), 1);
}

TEST_F(Piglets, APigletNeverHopsAgainBeforeItLands) {
    Piglet* piglet = addPiglet(2, V3(200.0f, -40.0f, 0.0f));
    while (piglet->hopCount == 0 && controller->time < 10.0)
        frame();
    ASSERT_EQ(jumps(), 1);
    EXPECT_EQ(piglet->hopCount, 1);
    EXPECT_GT(piglet->velocity.y, 0.0f);
    // Due again while still rising: no second hop.
    piglet->nextHopTime = 0.001;
    frame();
    EXPECT_EQ(jumps(), 1);
    EXPECT_EQ(piglet->hopCount, 1);
    EXPECT_EQ(piglet->groundSegment.get(), nullptr);
    // Once down it may hop again.
    while (!piglet->groundSegment.get() && controller->time < 20.0)
        frame();
    ASSERT_NE(piglet->groundSegment.get(), nullptr);
    EXPECT_NEAR(piglet->physPoint.position.x, 200.0f, 0.01f); // straight up and down
    piglet->nextHopTime = 0.001;
    frame();
    EXPECT_EQ(jumps(), 2);
}

TEST_F(Piglets, NoHopWithin120OfTheHouse) {
    struct Case {
        float x;
        bool hops;
    };
    for (const Case& c :
         {Case{0.0f, false}, Case{119.0f, false}, Case{-119.0f, false}, Case{121.0f, true}, Case{-121.0f, true}}) {
        SCOPED_TRACE(c.x);
        playedSounds.clear();
        Piglet* piglet = addPiglet(2, V3(c.x, -40.0f, 0.0f));
        for (int i = 0; i < 60; ++i) { // 3.6 s: type 2 is due at least once
            // Pulls a scheduled hop forward to a time already past, so that waiting is no reason
            // for a missing hop and the distance to the house decides. A time still at zero is
            // left alone by the minimum, which lets the first pass do its scheduling.
            piglet->nextHopTime = std::min(piglet->nextHopTime, 0.001);
            frame();
        }
        EXPECT_EQ(jumps() > 0, c.hops);
        piglet->inactive = 1;
    }
}

TEST_F(Piglets, HopDelaysFollowTheLookType) {
    struct Case {
        int type;
        double least;
        double most;
    };
    for (const Case& c : {Case{2, 0.1, 3.0}, Case{3, 30.0, 60.0}, Case{4, 10.0, 30.0}, Case{0, 0.0, 0.0}}) {
        // Type 0 is written to the field only after a piglet of type 2 has been added; it is there
        // to check the delay of 0.
        Piglet* piglet = addPiglet(c.type == 0 ? 2 : c.type, V3(500.0f, -40.0f, 0.0f));
        piglet->type = static_cast<PigVisuals::TypeEnum>(c.type);
        double least = 1e9, most = -1e9;
        for (int i = 0; i < 500; ++i) {
            const double d = piglet->hopDelay();
            least = std::min(least, d);
            most = std::max(most, d);
        }
        EXPECT_GE(least, c.least) << c.type;
        EXPECT_LT(most, c.most + (c.most == 0.0 ? 1e-9 : 0.0)) << c.type;
        // The draws must also reach the lowest tenth of the range: for type 3 the least of 500 has
        // to lie below 30 + 0.1 * 30 = 33. A delay stuck near the upper end would fail here.
        EXPECT_LT(least, c.least + 0.1 * (c.most - c.least) + 1e-9) << c.type;
        piglet->inactive = 1;
    }
}

TEST_F(Piglets, WithThePigInsideEveryTargetIsTheHouse) {
    house->setPosition(V3(300.0f, 0.0f, 0.0f));
    controller->playingArea = {-1000.0f, 1000.0f, 1000.0f, -1000.0f};
    std::vector<Piglet*> piglets;
    for (int type = 2; type <= 4; ++type) {
        Piglet* piglet = addPiglet(type, V3(0.0f, -40.0f, 0.0f));
        piglet->netPostReplicate();
        piglet->netPostReplicateGlobal();
        piglets.push_back(piglet);
    }
    pig->setPosition(house->position);
    // The walk starts 2 s after replication.
    run(1.9);
    for (Piglet* piglet : piglets)
        EXPECT_EQ(piglet->state, Piglet::STATE_IDLE);
    // Together with the 1.9 s above this brackets the 2 s mark: still idle just before it, walking
    // just after.
    run(0.2);
    for (Piglet* piglet : piglets) {
        EXPECT_EQ(piglet->state, Piglet::STATE_WALKING);
        EXPECT_EQ(piglet->targetX, 300.0f);
    }
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(piglets[0]->chooseTargetX(), 300.0f);
}

TEST_F(Piglets, TargetsStayAHundredInsideThePlayingArea) {
    controller->playingArea = {-500.0f, 1000.0f, 500.0f, -1000.0f};
    Piglet* piglet = addPiglet(2, V3(0.0f, -40.0f, 0.0f));
    struct Case {
        V3 house;
        V3 pig;
        float least;
        float most;
    };
    // The first and third numbers of the playing area are its x limits, so targets are held to
    // -400 to 400. In the first case 450 - 300 to 450 + 300 gives 150 to 750, cut to 400; in the
    // third the pig at -450 gives -530 to -370, cut at -400.
    const Case cases[] = {
        // The pig is far: up to 300 either side of the house.
        {{450, 0, 0}, {-2000, 0, 0}, 150.0f, 400.0f},
        {{-450, 0, 0}, {2000, 0, 0}, -400.0f, -150.0f},
        // The pig is within 600 of the house: 30 to 80 beside the pig.
        {{0, 0, 0}, {-450, 0, 0}, -400.0f, -370.0f},
        {{0, 0, 0}, {100, 0, 0}, 20.0f, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.house.x * 10000 + c.pig.x);
        house->setPosition(c.house);
        pig->setPosition(c.pig);
        float least = 1e9f, most = -1e9f;
        for (int i = 0; i < 200; ++i) {
            const float x = piglet->chooseTargetX();
            least = std::min(least, x);
            most = std::max(most, x);
        }
        EXPECT_GE(least, c.least);
        EXPECT_LE(most, c.most);
        // Where the limit cuts the range, draws beyond it must land exactly on it, so the extreme
        // of 200 draws equals the limit.
        if (c.least == -400.0f) {
            EXPECT_EQ(least, -400.0f);
        }
        if (c.most == 400.0f) {
            EXPECT_EQ(most, 400.0f);
        }
    }
    // Beside the pig, never closer than 30.
    house->setPosition(V3(0, 0, 0));
    pig->setPosition(V3(100, 0, 0));
    for (int i = 0; i < 200; ++i) {
        const float d = std::abs(piglet->chooseTargetX() - 100.0f);
        EXPECT_GE(d, 30.0f);
        EXPECT_LT(d, 80.0f);
    }
}

TEST_F(Piglets, APigletWalksToItsTargetAndTurnsAboutItUntilItsWalkEnds) {
    house->setPosition(V3(-800.0f, 0.0f, 0.0f)); // no hop is kept off by the house
    Piglet* piglet = addPiglet(4, V3(0.0f, -40.0f, 0.0f));
    piglet->setState(Piglet::STATE_WALKING, 0.0, false);
    // Set after the state change, since entering the walk picks a target of its own.
    piglet->targetX = 200.0f;
    piglet->nextHopTime = 1000.0; // no hop in this test
    const double started = controller->time;
    frame();
    EXPECT_EQ(piglet->facing, 1);
    EXPECT_TRUE(piglet->bWalking);
    run(3.0);
    EXPECT_NEAR(piglet->physPoint.position.x, 200.0f, 40.0f);
    bool turned = false;
    for (int i = 0; i < 30; ++i) {
        frame();
        turned = turned || piglet->facing == -1;
        EXPECT_LE(std::abs(piglet->velocity.x), Piglet::MAX_SPEED);
    }
    EXPECT_TRUE(turned);
    // Runs only what is left until 7.9 s after the start of the walk; the next 0.2 s cross its
    // end.
    run(started + 7.9 - controller->time);
    EXPECT_EQ(piglet->state, Piglet::STATE_WALKING);
    run(0.2);
    EXPECT_EQ(piglet->state, Piglet::STATE_PAUSING);

    // One standing exactly at its target does not move off.
    Piglet* still = addPiglet(2, V3(50.0f, -40.0f, 0.0f));
    still->nextHopTime = 1000.0;
    frame(); // onto the floor
    still->targetX = still->physPoint.position.x;
    still->setState(Piglet::STATE_WALKING, 0.0, false);
    still->targetX = still->physPoint.position.x; // the entry chose its own
    frame();
    EXPECT_FALSE(still->bWalking);
    EXPECT_EQ(still->velocity.x, 0.0f);
}

TEST_F(Piglets, ReplicationPutsThePigletAtTheHouseAndTheSleepyOneWagsWhenItPauses) {
    house->setPosition(V3(100.0f, 0.0f, 0.0f));
    Piglet* piglet = addPiglet(3, V3(-300.0f, -40.0f, 0.0f));
    piglet->netPostReplicate();
    piglet->netPostReplicateGlobal();
    EXPECT_EQ(piglet->homeList, controller->pigletList);
    EXPECT_EQ(piglet->physPoint.position.x, 100.0f);
    EXPECT_EQ(piglet->physPoint.position.y, 10.0f);
    // The old position has moved along with the new one, so the jump to the house leaves no
    // difference between them that could pass for motion.
    EXPECT_EQ(piglet->physPoint.oldPosition.y, 10.0f);
    EXPECT_EQ(piglet->stateGoto, Piglet::STATE_WALKING);

    piglet->setState(Piglet::STATE_PAUSING, 0.0, true);
    EXPECT_GT(piglet->wag, 0.9f);
    // The pig is within 600 of the house: the pause lasts 0.5 to 1 s.
    EXPECT_GE(piglet->stateLeft, 0.5);
    EXPECT_LT(piglet->stateLeft, 1.0);

    // In the editor a replicated piglet stays put.
    setEditing(true);
    Piglet* edited = addPiglet(2, V3(0.0f, -40.0f, 0.0f));
    edited->netPostReplicate();
    edited->netPostReplicateGlobal();
    EXPECT_EQ(edited->stateLeft, 0.0);
    const V3 before = edited->physPoint.position;
    frame();
    EXPECT_EQ(edited->physPoint.position.x, before.x);
    EXPECT_EQ(edited->physPoint.position.y, before.y);
}

} // namespace
