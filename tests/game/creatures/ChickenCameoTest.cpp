/*
 * Checks that a chicken ducks out of sight as the pig comes near and comes out again when it
 * leaves. Each test places a chicken at REST, moves the pig by hand and ticks the chicken alone,
 * then compares its position with the resting place. The camera looks at REST from the set-up on,
 * because off screen the chicken does not move.
 */
#include <cmath>
#include <vector>

#include "CreatureFixture.h"
#include "engine/Angles.h"
#include "game/creatures/ChickenCameo.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "scene/Camera.h"
#include "scene/Context.h"

namespace {

using gametest::CreatureLevel;
// The stand-in chicken is 32 high and ducks by three quarters of that.
constexpr float DEPTH = 24.0f;
const V3 REST(300.0f, 100.0f, 0.0f);

class Chickens : public CreatureLevel {
protected:
    void SetUp() override {
        CreatureLevel::SetUp();
        controller->contextGame->pCamera->lookAt = REST;
    }
    // Position and rotation are set before the chicken joins the level, because restPosition is
    // expected to equal REST as soon as it has been placed.
    ChickenCameo* chickenTurnedBy(float angle) {
        ChickenCameo* chicken = new ChickenCameo();
        chicken->position = REST;
        chicken->rotation = V3(0.0f, 0.0f, angle);
        addPlaced(chicken);
        return chicken;
    }
    void addPlaced(ChickenCameo* chicken) {
        server->registerObject(chicken, 0);
        controller->objectList->netAdd(chicken);
        chicken->netPostReplicate();
    }
    void settle(ChickenCameo* chicken, int frames = 20) {
        for (int i = 0; i < frames; ++i)
            tickAll({chicken});
    }
};

TEST_F(Chickens, DucksAlongItsOwnUpAxisAsThePigComesNear) {
    struct Case {
        float angle;
        // Where it is fully ducked, from its resting place.
        V3 ducked;
    };
    // The duck goes against the chicken's own up axis. A quarter turn points that axis to the
    // left, so it ducks 24 units to the right; at a half turn the axis points down and it ducks
    // upwards.
    const std::vector<Case> cases = {
        {0.0f, V3(0.0f, -DEPTH, 0.0f)},
        {PI / 2.0f, V3(DEPTH, 0.0f, 0.0f)},
        {PI, V3(0.0f, DEPTH, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ChickenCameo* chicken = chickenTurnedBy(c.angle);
        EXPECT_EQ(chicken->restPosition.x, REST.x);
        EXPECT_EQ(chicken->restPosition.y, REST.y);

        pig->setPosition(REST + V3(0.0f, 500.0f, 0.0f));
        settle(chicken);
        EXPECT_NEAR(chicken->position.x, REST.x, 1e-3f) << "far from the pig it peeks out";
        EXPECT_NEAR(chicken->position.y, REST.y, 1e-3f);

        pig->setPosition(REST);
        settle(chicken);
        EXPECT_NEAR(chicken->position.x, REST.x + c.ducked.x, 1e-3f) << "the pig at hand: fully ducked";
        EXPECT_NEAR(chicken->position.y, REST.y + c.ducked.y, 1e-3f);

        // The pig was 500 units above before and is now as far below: the distance counts, not the
        // side.
        pig->setPosition(REST + V3(0.0f, -500.0f, 0.0f));
        settle(chicken);
        EXPECT_NEAR(chicken->position.x, REST.x, 1e-3f) << "and out again when the pig leaves";
        EXPECT_NEAR(chicken->position.y, REST.y, 1e-3f);
    }
}

TEST_F(Chickens, EasesIntoTheDuck) {
    // Half way between the near and the far distance it has ducked by a quarter.
    ChickenCameo* chicken = chickenTurnedBy(0.0f);
    pig->setPosition(REST + V3(130.0f, 0.0f, 0.0f));
    settle(chicken);
    // A quarter of 24 is 6 units, so y is about 94. Ducking in proportion to the distance would
    // give 12 and fail.
    EXPECT_NEAR(REST.y - chicken->position.y, DEPTH / 4.0f, 0.1f);
}

TEST_F(Chickens, OffScreenItWaitsAndCatchesUpOnItsFirstFrameOnScreen) {
    ChickenCameo* chicken = chickenTurnedBy(0.0f);
    pig->setPosition(REST + V3(0.0f, 500.0f, 0.0f));
    // Settled at rest first, so that any movement off screen would show against REST.
    settle(chicken);

    controller->contextGame->pCamera->lookAt = REST + V3(-50000.0f, 0.0f, 0.0f);
    pig->setPosition(REST);
    settle(chicken);
    EXPECT_FALSE(chicken->bOnScreen);
    EXPECT_EQ(chicken->position.y, REST.y) << "off screen it does not move";

    controller->contextGame->pCamera->lookAt = REST;
    // A single tick has to cover the whole duck, from y 100 to 76.
    tickAll({chicken});
    EXPECT_NEAR(chicken->position.y, REST.y - DEPTH, 1e-3f);
}

} // namespace
