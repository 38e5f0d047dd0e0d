// Apples at the house: an apple that comes to rest on the house's outline is counted, wherever it
// lies, as is one the pig pushes at the door from the right that lands on the roof's long right
// slope (it used to lie there, out of the collecting reach, where a player sees it at the house).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelBuilder.h"
#include "PigFixture.h"
#include "Route.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/pig/Apple.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "net/NetRole.h"
#include "render/Texture.h"

namespace {

// The house stands on the floor as the level maker sets it down (its position
// levelgen::HOUSE_ABOVE above the ground); the world runs at the route tool's step.
constexpr float HOUSE_X = -600.0f;
constexpr double STEP = levelgen::FRAME_STEP;

class ApplesAtTheHouse : public gametest::PigLevel {
protected:
    void SetUp() override {
        PigLevel::SetUp();
        for (int i = 0; i < 8; ++i)
            addSkin("apple:" + std::to_string(i), 32.0f, 32.0f);
        for (const char* name : {"house:0", "house-roofsnow:0", "house-xmaslights:0", "house-xmaslights:1", "glint:0"})
            addSkin(name);
        for (const char* name : {"appleBounce", "appleBig", "appleBite", "appleBiteBig", "appleWorm", "appleMud",
                                 "appleAcid", "appleCollect", "appleBasket", "doorOpen", "doorClose"})
            addSound(name);
        frames.push_back(std::make_unique<Texture>(16, 16, 0));
        resources->addResource("smoke", frames.back().get());
        house->setPosition(V3(HOUSE_X, levelgen::HOUSE_ABOVE, 0.0f));
        house->onEdited();
        controller->levelStats.applesTotal = 1;
    }

    // One frame of the whole world with these keys held.
    void play(const std::vector<int>& keys = {}) { frameOf(STEP, keys, keys); }

    // A free apple with its collision point at the point, in the house's frame.
    Apple* dropAt(V3 point) {
        Apple* apple = Apple::create(house->position + point, false);
        apple->bResting = false;
        return apple;
    }

    // How far from the house's position an apple is collected.
    float collectingReach(const Apple* apple) const {
        return apple->boundsRadius * apple->collisionSensitivity + Apple::COLLECT_DISTANCE;
    }

    int got() const { return controller->levelStats.applesGot; }
};

// The top of the house's outline at x, in the house's frame.
float roofAt(float x) {
    float top = -1e9f;
    for (int i = 0; i < House::HULL_POINTS; ++i) {
        const float* a = House::hullPoints[i];
        const float* b = House::hullPoints[(i + 1) % House::HULL_POINTS];
        if ((a[0] - x) * (b[0] - x) <= 0.0f && a[0] != b[0])
            top = std::max(top, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]));
    }
    return top;
}

// Set down just above the roof out of the collecting reach, an apple comes to rest on the house
// and is counted; one at rest on the floor as far from the house is not.
TEST_F(ApplesAtTheHouse, AnAppleAtRestOnTheHouseIsCounted) {
    struct Case {
        const char* where;
        float x;
        bool onTheHouse;
    };
    const Case cases[] = {
        {"the long right slope by the eave", 145.0f, true},
        {"the right slope by the ridge", -30.0f, true},
        {"the floor right of the house", 190.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        controller->levelStats.applesGot = 0;
        const float y = c.onTheHouse ? roofAt(c.x) : -levelgen::HOUSE_ABOVE;
        Apple* apple = dropAt(V3(c.x, y + 2.0f, 0.0f));
        ASSERT_GT(std::hypot(c.x, y + apple->physPointOffset.y), collectingReach(apple) + 20.0f)
            << "the place lies in the collecting reach";
        for (int i = 0; i < 60 && got() == 0; ++i)
            play();
        EXPECT_EQ(got(), c.onTheHouse ? 1 : 0);
        if (!c.onTheHouse) {
            EXPECT_TRUE(apple->groundSegment.get() && apple->groundSegment->pHull != house->pHull)
                << "the apple does not lie on the floor";
            apple->deleteMe();
        }
    }
}

// The pig walks in from the right with Use held (kicks aimed flat) or without, pushing an apple
// that lies at one place after another between it and the door. An apple kicked at the door
// from the right either rolls in, comes back onto the floor, or lands on the roof's right slope:
// never does it lie on the house uncounted, and the pushes that land it there count it.
TEST_F(ApplesAtTheHouse, AnApplePushedAtTheDoorFromTheRightNeverLiesOnTheRoofUncounted) {
    int countedOverTheRoof = 0;
    for (const bool aimed : {false, true}) {
        for (float start = 100.0f; start <= 800.0f; start += 10.0f) {
            SCOPED_TRACE(std::string(aimed ? "aimed" : "plain") + " kicks, the apple " +
                         std::to_string(static_cast<int>(start)) + " right of the door");
            controller->levelStats.applesGot = 0;
            Apple* apple = Apple::create(V3(HOUSE_X + start, 0.0f, 0.0f), false);
            pig->physPoint.position = pig->physPoint.oldPosition = V3(HOUSE_X + 700.0f, 0.0f, 0.0f);
            pig->setGroundSegment(nullptr);
            pig->velocity = V3(0.0f, 0.0f, 0.0f);
            pig->setPosition(pig->physPoint.position + pig->physPointOffset);
            for (int i = 0; i < 30; ++i)
                play();
            bool overTheRoof = false;
            for (int i = 0; i < 600 && got() == 0; ++i) {
                const std::vector<int> keys = aimed ? std::vector<int>{LEFT, USE} : std::vector<int>{LEFT};
                play(pig->position.x > HOUSE_X - 250.0f ? keys : std::vector<int>{});
                if (got() > 0)
                    break;
                const V3 at = apple->physPoint.position - house->position;
                ASSERT_FALSE(apple->isLyingOn(house))
                    << "the apple lies on the house uncounted at " << at.x << ", " << at.y;
                // Above the long right slope, out of the collecting reach.
                overTheRoof = overTheRoof || (at.x > 110.0f && at.x < 180.0f && at.y > -20.0f);
            }
            if (got() == 0)
                apple->deleteMe();
            countedOverTheRoof += got() > 0 && overTheRoof;
        }
    }
    EXPECT_GT(countedOverTheRoof, 0) << "no push sent an apple onto the roof's right slope";
}

} // namespace
