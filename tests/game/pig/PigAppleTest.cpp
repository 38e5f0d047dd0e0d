/*
 * Checks how the pig kicks apples it comes near: the direction and speed of the kick, which apples
 * it leaves alone, and where a kicked apple is drawn. The fixture places an apple at a chosen
 * offset, a step() runs the level, and the test reads the apple's velocity and bResting. Apples
 * stay in the level after their case, so one that is done with is marked spoiled, which keeps
 * later kicks off it.
 */
#include <cmath>
#include <string>

#include "PigFixture.h"
#include "engine/Angles.h"
#include "game/pig/Apple.h"
#include "game/pig/BasketSlot.h"
#include "game/pig/Pig.h"
#include "game/pig/Umbrella.h"
#include "game/world/GameController.h"
#include "game/world/RenderProxy.h"

using namespace gametest;

namespace {

class PigApples : public PigLevel {
protected:
    void SetUp() override {
        PigLevel::SetUp();
        for (int i = 0; i < 8; ++i)
            addSkin("apple:" + std::to_string(i), 24.0f, 24.0f);
    }
    // An apple that has landed before, so a kick sets its speed.
    Apple* addApple(V3 position) {
        Apple* apple = Apple::create(position, false);
        // The caller gives the apple's position; the collision point is that minus
        // physPointOffset. The old point is set with it, so no movement is left between the two.
        apple->physPoint.position = apple->physPoint.oldPosition = position - apple->physPointOffset;
        apple->position = position;
        apple->updateVisuals();
        apple->bHasLanded = true;
        return apple;
    }
    static float angleOf(V3 v) { return std::atan2(v.y, v.x); }
    static float speedOf(V3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
};

} // namespace

TEST_F(PigApples, ANearAppleIsKickedAwayFromThePigAndAimedWhileUseIsHeld) {
    step();
    struct Case {
        const char* what;
        V3 offset; // from the pig's position
        bool use;
        float angle; // expected, within the random spread unless aimed
        bool aimed;
    };
    const float spread = PI / 32.0f;
    // Unaimed angles are measured from the collision point, 40 below the pig's position: an apple
    // 30 ahead gives atan2(40, 30), about 53 degrees. Aiming brings that down to PI / 8, 22.5
    // degrees, but leaves the low apple alone, which already flies at about 20.6.
    const Case cases[] = {
        {"ahead and up", V3(30.0f, 0.0f, 0.0f), false, std::atan2(40.0f, 30.0f), false},
        {"behind and up", V3(-30.0f, 0.0f, 0.0f), false, std::atan2(40.0f, -30.0f), false},
        {"aimed forward", V3(30.0f, 0.0f, 0.0f), true, PI / 8.0f, true},
        {"aimed backward", V3(-30.0f, 0.0f, 0.0f), true, 7.0f * PI / 8.0f, true},
        {"low, aim leaves it", V3(40.0f, -25.0f, 0.0f), true, std::atan2(15.0f, 40.0f), false},
    };
    for (const Case& c : cases) {
        Apple* apple = addApple(pig->position + c.offset);
        // USE in both lists means held, not newly pressed.
        step(c.use ? std::vector<int>{USE} : std::vector<int>{}, c.use ? std::vector<int>{USE} : std::vector<int>{});
        EXPECT_FALSE(apple->bResting) << c.what;
        // The pig stands still: the kick has the least speed.
        EXPECT_NEAR(speedOf(apple->velocity), 250.0f, 0.01f) << c.what;
        if (c.aimed)
            EXPECT_NEAR(angleOf(apple->velocity), c.angle, 1e-4f) << c.what;
        else
            EXPECT_NEAR(angleOf(apple->velocity), c.angle, spread + 1e-4f) << c.what;
        // Drawn with the pig.
        EXPECT_EQ(pig->proxy->next, apple->proxy) << c.what;
        // Out of the way of the next case.
        apple->bSpoiled = true;
    }
}

TEST_F(PigApples, AKickTakesTheSpeedOfTheJumpingPigUpToTheCap) {
    pig->setGroundSegment(nullptr);
    pig->physPoint.position = pig->physPoint.oldPosition = V3(0.0f, 100.0f, 0.0f);
    pig->velocity = V3(0.0f, 1000.0f, 0.0f);
    // Where the pig's centre will be after this frame, plus 35 above.
    const float h = static_cast<float>(DT);
    const float vy = 1000.0f - 2048.0f * h;
    Apple* apple = addApple(V3(0.0f, 100.0f + vy * h + 40.0f + 35.0f, 0.0f));
    step();
    // The pig rises at 1000 - 102.4 = 897.6 with a tick of 0.05 s, which is over the cap of 768.
    EXPECT_NEAR(speedOf(apple->velocity), 768.0f, 0.01f);
    EXPECT_NEAR(angleOf(apple->velocity), PI / 2.0f, PI / 32.0f + 1e-4f);
}

TEST_F(PigApples, SpoiledFarAndBasketApplesAreLeftAloneAndAKickedAppleDrawsWithTheCarriedItem) {
    step();
    Apple* spoiled = addApple(pig->position + V3(20.0f, 0.0f, 0.0f));
    spoiled->bSpoiled = true;
    // Just out of reach; the low apple of the first test, about 47 away, is still kicked.
    Apple* far = addApple(pig->position + V3(51.0f, 0.0f, 0.0f));
    BasketSlot slot;
    Apple* inSlot = addApple(pig->position + V3(-20.0f, 0.0f, 0.0f));
    inSlot->pSlot = &slot;
    step();
    for (Apple* apple : {spoiled, far, inSlot}) {
        EXPECT_TRUE(apple->bResting);
        EXPECT_EQ(apple->velocity.x, 0.0f);
    }
    // The slot is a local of this test, so the apple lets go of it here.
    inSlot->pSlot = nullptr;
    inSlot->bSpoiled = true;

    Umbrella* umbrella = addCargo<Umbrella>(pig->physPoint.position + V3(5.0f, 0.0f, 0.0f));
    pig->pickUpCargo();
    ASSERT_EQ(pig->pCarried.get(), umbrella);
    Apple* kicked = addApple(pig->position + V3(0.0f, 30.0f, 0.0f));
    step();
    EXPECT_FALSE(kicked->bResting);
    EXPECT_EQ(umbrella->proxy->next, kicked->proxy);
    // Only while playing.
    Apple* later = addApple(pig->position + V3(0.0f, 30.0f, 0.0f));
    // The same offset was kicked above while the pig was playing.
    pig->faint(nullptr, true);
    step();
    EXPECT_TRUE(later->bResting);
}
