/*
 * Checks two swimming creatures tick by tick: which way they face, the swim frames they show, the
 * apples they bite and the times of their idle sound. A typical test puts a fish on a straight
 * path, ticks it once so that it takes its place there, then adds apples and reads the fish after
 * further ticks. FishA bites what touches it on its path. FishB leaves its path to reach a target,
 * lunge staying above 0 until it is back, so its tests compare position with pathPosition.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CreatureFixture.h"
#include "game/creatures/FishA.h"
#include "game/creatures/FishB.h"
#include "game/geometry/BezierPath.h"
#include "game/mechanisms/DangerArea.h"
#include "game/world/GameController.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

using gametest::CreatureLevel;

// The fish's path starts here and heads right; its pond is round about the start.
const V3 FISH_START(1000.0f, -100.0f, 0.0f);
// The offsets in the tests are chosen against this radius: with the pond centred on the fish, an
// apple 200 ahead is in the water and one 500 ahead is on the bank.
constexpr float POND_RADIUS = 300.0f;

class Fish : public CreatureLevel {
protected:
    void SetUp() override {
        CreatureLevel::SetUp();
        // A pond's two looks (square and round) are frames of one size.
        addSkin("editor_areas:0", 64.0f, 64.0f);
        addSkin("editor_areas:1", 64.0f, 64.0f);
    }
    // A round water area: the area's circle is half its skin's width, scaled.
    DangerArea* pondAt(V3 centre, float radius, int type = DangerArea::AREA_WATER) {
        DangerArea* area = new DangerArea();
        server->registerObject(area, 0);
        controller->dangerAreaList->netAdd(area);
        area->local_construct();
        area->areaType = static_cast<DangerArea::TypeEnum>(type);
        // The skin is 64 wide, so its half width is 32 and the scale is the radius over 32: a
        // radius of 300 gives 9.375, and 32 * 9.375 is 300 again. A change to the skin size in
        // SetUp must be matched here.
        area->scale = V3(radius / 32.0f, radius / 32.0f, 1.0f);
        area->setPosition(centre);
        area->netPostReplicate();
        return area;
    }
    // The tick comes before the caller adds its apple, so the fish is already at its place on the
    // path, with no target, when the apple appears. A null pond is accepted and gives a fish
    // without an attack area.
    FishB* fishBInPond(DangerArea* pond) {
        FishB* fish = addWalker<FishB>(FISH_START);
        fish->pAttackArea.set(pond);
        tickAll({fish});
        return fish;
    }
    float distance(V3 a, V3 b) const {
        const V3 d = a - b;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
};

// A bite shows one of the bitten apple frames.
void expectBitten(Apple* apple) {
    EXPECT_TRUE(apple->bSpoiled);
    // A bitten apple is spoiled but free, unlike one caught by the frog, which is spoiled and
    // held.
    EXPECT_FALSE(apple->bHeld);
    const std::string frame = qel->resourceManager->getName(apple->pSkin).c_str();
    EXPECT_TRUE(frame == "apple:3" || frame == "apple:4" || frame == "apple:5") << frame;
}

TEST_F(Fish, FishABitesOnlyTheFirstLooseAppleItTouches) {
    FishA* fish = addWalker<FishA>(FISH_START);
    tickAll({fish});
    Apple* resting = appleAt(FISH_START, false);
    Apple* first = appleAt(FISH_START + V3(5.0f, 0.0f, 0.0f));
    // Both loose apples are 5 units from the fish, one on each side, so they touch it in the same
    // tick. One bite a tick is the rule under test: the apple placed earlier goes first and the
    // other has to wait for the next tick.
    Apple* second = appleAt(FISH_START + V3(-5.0f, 0.0f, 0.0f));
    Apple* away = appleAt(FISH_START + V3(0.0f, 200.0f, 0.0f));
    tickAll({fish});
    EXPECT_FALSE(resting->bSpoiled);
    expectBitten(first);
    EXPECT_FALSE(second->bSpoiled);
    EXPECT_FALSE(away->bSpoiled);
    tickAll({fish});
    expectBitten(second);
}

TEST_F(Fish, BothFaceTheirWayOfTravelAndSwimOnTheirPath) {
    struct Case {
        V3 to;
        int dir;
        float facing;
    };
    // The facing is the sign of the path's x direction times pathDir. A path to the left walked
    // backwards gives -1 * -1, so the fish looks right.
    const std::vector<Case> cases = {
        {FISH_START + V3(400.0f, 0.0f, 0.0f), 1, 1.0f},
        {FISH_START + V3(400.0f, 0.0f, 0.0f), -1, -1.0f},
        {FISH_START + V3(-400.0f, 0.0f, 0.0f), 1, -1.0f},
        {FISH_START + V3(-400.0f, 0.0f, 0.0f), -1, 1.0f},
        // Straight up is still "right".
        {FISH_START + V3(0.0f, 400.0f, 0.0f), 1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y) + " dir " + std::to_string(c.dir));
        std::vector<PathFollower*> fish = {addWalkerOn<FishA>(straightPath(FISH_START, c.to), 0.5f, 0.0f),
                                           addWalkerOn<FishB>(straightPath(FISH_START, c.to), 0.5f, 0.0f)};
        for (PathFollower* f : fish) {
            f->pathDir = c.dir;
            // A tilt set beforehand shows that the tick changes the facing through scale.x and
            // leaves the rotation alone.
            f->rotation = V3(0.0f, 0.0f, 0.25f);
            tickAll({f});
            EXPECT_FLOAT_EQ(f->scale.x, c.facing);
            EXPECT_FLOAT_EQ(f->scale.y, 1.0f);
            EXPECT_FLOAT_EQ(f->rotation.z, 0.25f);
            // With alpha 0.5 and speed 0 the fish belongs halfway along whatever its direction is:
            // for the first case that is x 1200, y -100.
            EXPECT_NEAR(distance(f->position, FISH_START + (c.to - FISH_START) * 0.5f), 0.0f, 0.01f);
        }
    }
}

TEST_F(Fish, SwimFramesRunUpAndDownAndFishBSwimsFasterWhileLeaping) {
    FishA* a = addWalker<FishA>(FISH_START);
    std::vector<Skin*>& frames = a->pSkins->skins;
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i) {
        tickAll({a});
        // The skin is turned into its index in the texture. A skin that is not in the list would
        // give frames.size(), here 4, which the expected row does not contain.
        shown.push_back(static_cast<int>(std::find(frames.begin(), frames.end(), a->pSkin) - frames.begin()));
    }
    // Four frames, a fifth of the cycle a tick: up to the third frame and back, then again.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 2, 1, 0, 1, 2, 2, 1, 0}));

    DangerArea* pond = pondAt(FISH_START, POND_RADIUS);
    FishB* b = fishBInPond(pond);
    EXPECT_FLOAT_EQ(b->swim.rate, FishB::SWIM_RATE);
    // The apple lies 200 ahead in a pond of radius 300, so the next tick starts a leap and the
    // swim rate has to change in that same tick.
    appleAt(FISH_START + V3(200.0f, 0.0f, 0.0f));
    tickAll({b});
    EXPECT_FLOAT_EQ(b->swim.rate, FishB::ATTACK_SWIM_RATE);
}

// Which apples a FishB in its pond leaps at. The fish sits at FISH_START heading right.
TEST_F(Fish, FishBLeapsOnlyAtLooseApplesInItsPondOnTheSideItFaces) {
    struct Case {
        const char* name;
        V3 offset;
        bool loose;
        bool withPond;
        bool leaps;
    };
    const std::vector<Case> cases = {
        {"own pond, ahead", V3(200.0f, 50.0f, 0.0f), true, true, true},
        {"own pond, resting", V3(200.0f, 50.0f, 0.0f), false, true, false},
        {"own pond, behind", V3(-150.0f, 0.0f, 0.0f), true, true, false},
        {"other pond, ahead", V3(800.0f, 0.0f, 0.0f), true, true, false},
        {"on the bank, ahead", V3(500.0f, 0.0f, 0.0f), true, true, false},
        {"no pond: on the bank", V3(500.0f, 0.0f, 0.0f), true, false, true},
        {"no pond: in a pond", V3(200.0f, 50.0f, 0.0f), true, false, false},
    };
    DangerArea* pond = pondAt(FISH_START, POND_RADIUS);
    // The second pond spans x 1700 to 1900 and the fish's own ends at 1300. An apple 500 ahead, at
    // x 1500, is therefore in neither, which makes it the bank for the cases with and without an
    // attack area.
    pondAt(FISH_START + V3(800.0f, 0.0f, 0.0f), 100.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FishB* fish = fishBInPond(c.withPond ? pond : nullptr);
        Apple* apple = appleAt(FISH_START + c.offset, c.loose);
        tickAll({fish});
        EXPECT_EQ(fish->attackTarget.get() == apple, c.leaps);
        // The leap begins in the tick that picks the target, so lunge is checked without ticking
        // again.
        EXPECT_EQ(fish->lunge > 0.0f, c.leaps);
        fish->pendingDelete = 1;
        apple->pendingDelete = 1;
        // The apple is spoiled as well as marked for deletion, so that it is no target for the
        // fish of the next case even while it is still in the level.
        apple->bSpoiled = true;
    }
}

TEST_F(Fish, FishBGlidesToTheAppleBitesItAndGlidesBackBeforeChoosingTheNext) {
    DangerArea* pond = pondAt(FISH_START, POND_RADIUS);
    FishB* fish = fishBInPond(pond);
    Apple* first = appleAt(FISH_START + V3(200.0f, 60.0f, 0.0f));
    // This apple is nearer than the first, about 162 units against 209, and is also in the pond
    // and ahead. The fish is still expected to take the first one, so distance does not decide the
    // choice.
    Apple* second = appleAt(FISH_START + V3(150.0f, -60.0f, 0.0f));

    int ticks = 0;
    float lastDistance = distance(fish->position, first->boundsCenter);
    while (!first->bSpoiled && ticks < 40) {
        tickAll({fish});
        ++ticks;
        const float d = distance(fish->position, first->boundsCenter);
        // The distance has to shrink in every tick, so a pause or a step back on the way out fails
        // here, not just a late arrival.
        EXPECT_LT(d, lastDistance);
        lastDistance = d;
    }
    ASSERT_TRUE(first->bSpoiled);
    expectBitten(first);
    // It reaches the apple before it is all the way there, within a second.
    EXPECT_LE(ticks * DT, 1.0);
    EXPECT_EQ(fish->attackTarget.get(), nullptr);

    // Back at the speed it came, not leaping at the second apple on the way.
    const float biteLunge = fish->lunge;
    int back = 0;
    while (fish->lunge > 0.0f && back < 40) {
        tickAll({fish});
        ++back;
        // The tick that brings lunge to 0 ends the glide and is left out, since the rule covers
        // the way back only.
        if (fish->lunge > 0.0f) {
            EXPECT_EQ(fish->attackTarget.get(), nullptr);
        }
    }
    // lunge is in seconds and runs down by the tick's length, so a bite at 0.5 has to take about
    // 0.5 s to undo. One tick of slack covers a last step that is cut short at 0.
    EXPECT_NEAR(back * DT, biteLunge, DT + 1e-4);
    EXPECT_FLOAT_EQ(fish->lunge, 0.0f);
    EXPECT_NEAR(distance(fish->position, fish->pathPosition), 0.0f, 1e-3f);
    EXPECT_FALSE(second->bSpoiled);

    tickAll({fish});
    EXPECT_EQ(fish->attackTarget.get(), second);
}

TEST_F(Fish, FishBDropsItsTargetWhenItTurnsOrTheAppleLeavesThePondAndReturnsWithoutBiting) {
    struct Case {
        const char* name;
        bool turns;
    };
    // The pond spans x 1100 to 1700, while the path ends at 1400. The apple at x 1600 is thus in
    // the water beyond the path's end, ahead of the fish until it turns.
    DangerArea* pond = pondAt(FISH_START + V3(400.0f, 0.0f, 0.0f), POND_RADIUS);
    for (const Case& c : {Case{"turns at the path end", true}, Case{"apple kicked out", false}}) {
        SCOPED_TRACE(c.name);
        // Near the right end of its path, heading right.
        FishB* fish = addWalker<FishB>(FISH_START, 0.97f, 0.1f);
        fish->pAttackArea.set(pond);
        // Without speed the fish never reaches the path's end, so losing the apple is the one
        // reason left for dropping the target.
        if (!c.turns)
            fish->pathSpeed = 0.0f;
        tickAll({fish});
        Apple* apple = appleAt(FISH_START + V3(600.0f, 40.0f, 0.0f));
        tickAll({fish});
        ASSERT_EQ(fish->attackTarget.get(), apple);
        if (c.turns) {
            // The target has to be kept in each tick before the turn. The limit of 10 ticks ends
            // the loop if the fish never turns, and the check of pathDir then fails.
            for (int i = 0; i < 10 && fish->pathDir == 1; ++i) {
                EXPECT_EQ(fish->attackTarget.get(), apple);
                tickAll({fish});
            }
            EXPECT_EQ(fish->pathDir, -1);
        } else {
            // The apple lands 600 from the pond's centre, twice the radius, though still ahead of
            // the fish.
            apple->setPosition(FISH_START + V3(400.0f + 2.0f * POND_RADIUS, 40.0f, 0.0f));
            tickAll({fish});
        }
        EXPECT_EQ(fish->attackTarget.get(), nullptr);
        for (int i = 0; i < 30 && fish->lunge > 0.0f; ++i)
            tickAll({fish});
        EXPECT_FLOAT_EQ(fish->lunge, 0.0f);
        EXPECT_NEAR(distance(fish->position, fish->pathPosition), 0.0f, 1e-3f);
        EXPECT_FALSE(apple->bSpoiled);
        fish->pendingDelete = 1;
        apple->pendingDelete = 1;
        apple->bSpoiled = true;
    }
}

TEST_F(Fish, BothMakeTheirIdleSoundNowAndThenButNotOnTheFirstTick) {
    std::srand(7);
    // Near the camera, where the sound is heard.
    std::vector<PathFollower*> fish = {addWalker<FishA>(V3(0.0f, 100.0f, 0.0f)),
                                       addWalker<FishB>(V3(0.0f, -100.0f, 0.0f))};
    // The shared base pointer does not give access to nextIdleSound, so the cast finds out which
    // of the two classes the fish is.
    auto nextOf = [](PathFollower* f) {
        return dynamic_cast<FishA*>(f) ? static_cast<FishA*>(f)->nextIdleSound : static_cast<FishB*>(f)->nextIdleSound;
    };
    for (PathFollower* f : fish) {
        // The count covers both fish, so the second one starts from the sound the first has made.
        const int before = soundsNamed("fishIdle");
        tickAll({f});
        EXPECT_EQ(soundsNamed("fishIdle"), before);
        const double next = nextOf(f);
        EXPECT_GE(next, time + 5.0);
        EXPECT_LT(next, time + 10.0);
        // Stops at the last tick that is not past the due time, so that exactly the following tick
        // makes the sound. A due time that is met but not passed stays silent.
        while (time + DT <= next)
            tickAll({f});
        EXPECT_EQ(soundsNamed("fishIdle"), before);
        tickAll({f});
        ASSERT_EQ(soundsNamed("fishIdle"), before + 1);
        EXPECT_FALSE(playedSounds.back().forced);
        EXPECT_GE(nextOf(f), time + 5.0);
    }
}

} // namespace
