#include "PigFixture.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"

using namespace gametest;

namespace {

using HouseCarry = PigLevel;

TEST_F(HouseCarry, TheHouseTurnsThePigsCarriedObjectOverAsThePigReachesTheDoor) {
    ASSERT_EQ(pig->radius, 40.0f);
    struct Case {
        float dx;
        float scale;
    };
    // c = (75 + 40)^2; 1 from e = 5c (dx about 257) outwards, -1 from e = c (dx 115) inwards.
    for (const Case& c : {Case{300.0f, 1.0f}, Case{200.0f, 0.0123f}, Case{115.0f, -1.0f}, Case{-100.0f, -1.0f}}) {
        house->setPosition(pig->position + V3(c.dx, 0.0f, 0.0f));
        house->tick(time, DT);
        EXPECT_NEAR(pig->carryScale, c.scale, 1e-3f) << c.dx;
    }
}

} // namespace
