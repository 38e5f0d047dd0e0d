// a2's valley under its two bridges: an apple that falls into it through the gap between the
// bridges, or rolls off either of them, ends in the mud at the valley's foot (spoiled, and grown
// back on its tree) or comes to rest where the pig gets to it and pushes it out. It used to roll
// under the second bridge into a hollow no pig fits into, and stay there for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "GeneratedLevel.h"
#include "LevelDescriptions.h"
#include "PigReach.h"
#include "game/pig/Apple.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
// Long enough for an apple to roll from one bank of the valley to the other and back.
constexpr double ROLLING_TIME = 12.0;
// How far beside the mud the gap between the bridges lies at most.
constexpr float VALLEY_BESIDE_MUD = 400.0f;
// How near its tree a grown apple hangs.
constexpr float GROWN_BACK_NEAR = 1.0f;

class MuddyValley : public gametest::GeneratedLevel {
protected:
    void SetUp() override {
        GeneratedLevel::SetUp();
        if (HasFatalFailure())
            return;
        number = numberOf("a2");
        ASSERT_GE(number, 0);
        const auto& levels = levelgen::levelDescriptions();
        // The bridges, left to right, and the mud under them.
        for (const levelgen::Thing& thing : levels[static_cast<size_t>(number)].things) {
            if (const auto* ledge = std::get_if<levelgen::Ledge>(&thing))
                bridges.push_back(*ledge);
            if (const auto* pool = std::get_if<levelgen::Pool>(&thing); pool && pool->liquid == levelgen::Liquid::Mud)
                mud = *pool;
        }
        std::sort(bridges.begin(), bridges.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        // The two with a gap between them over the valley, beside the mud.
        for (size_t i = 0; i + 1 < bridges.size(); ++i)
            if (const float gap = bridges[i].x + bridges[i].width;
                gap < bridges[i + 1].x && gap > mud.x && gap < mud.x + mud.width + VALLEY_BESIDE_MUD) {
                first = bridges[i];
                second = bridges[i + 1];
            }
        ASSERT_GT(mud.width, 0.0f) << "a2 has no mud";
        ASSERT_GT(second.width, 0.0f) << "a2 has no gap between two bridges over its valley";
    }

    void settle() {
        for (int i = 0; i < static_cast<int>(ROLLING_TIME / FRAME); ++i)
            frameOf(FRAME);
    }

    static bool isIn(const Apple* apple) {
        for (Apple* a : Apple::inLevel())
            if (a == apple)
                return true;
        return false;
    }

    int number = -1;
    std::vector<levelgen::Ledge> bridges;
    levelgen::Ledge first{}, second{};
    levelgen::Pool mud{levelgen::Liquid::Mud, 0.0f, 0.0f};
};

TEST_F(MuddyValley, AnAppleInTheValleySpoilsInTheMudOrLiesWhereThePigPushesIt) {
    // Places in the gap between the bridges, just below the lower bridge's top, and on the
    // bridges by their ends; at rest, and moving either way, slowly and fast.
    const float gapLeft = first.x + first.width, gapRight = second.x, gapMiddle = (gapLeft + gapRight) * 0.5f;
    const float inGap = std::min(first.top, second.top) - 10.0f;
    struct Case {
        const char* what;
        float x, y, vx, vy;
    };
    const Case cases[] = {
        {"at rest over the middle of the gap", gapMiddle, inGap, 0.0f, 0.0f},
        {"at rest by the second bridge's end", gapRight - 10.0f, inGap, 0.0f, 0.0f},
        {"slowly to the right from the first bridge's end", gapLeft + 10.0f, inGap, 120.0f, 0.0f},
        {"fast to the right from the first bridge's end", gapLeft + 10.0f, inGap, 400.0f, 0.0f},
        {"slowly to the right over the middle of the gap", gapMiddle, inGap, 120.0f, 0.0f},
        {"fast to the right over the middle of the gap", gapMiddle, inGap, 250.0f, 0.0f},
        {"slowly to the left by the second bridge's end", gapRight - 10.0f, inGap, -120.0f, 0.0f},
        {"fast to the left by the second bridge's end", gapRight - 10.0f, inGap, -400.0f, 0.0f},
        {"rolling left off the second bridge", gapRight + 30.0f, second.top + 4.0f, -250.0f, 0.0f},
        {"kicked up out of the gap to the right", gapMiddle, inGap, 300.0f, 300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(number, false);
        ASSERT_FALSE(HasFatalFailure());
        Apple* apple = *Apple::inLevel().begin();
        const V3 tree = apple->startPosition;
        apple->physPoint.position = apple->physPoint.oldPosition = V3(c.x, c.y, 0.0f);
        apple->position = apple->physPoint.position + apple->physPointOffset;
        apple->velocity = V3(c.vx, c.vy, 0.0f);
        apple->bResting = false;
        apple->bHasLanded = true;
        apple->setGroundSegment(nullptr);
        settle();

        if (apple->bSpoiled) {
            bool grown = false;
            for (Apple* other : Apple::inLevel(Apple::UNSPOILED))
                grown =
                    grown || (other->bResting && std::hypot(other->physPoint.position.x - tree.x,
                                                            other->physPoint.position.y - tree.y) < GROWN_BACK_NEAR);
            EXPECT_TRUE(grown) << "spoiled, and no apple grew back on its tree";
            continue;
        }
        ASSERT_TRUE(isIn(apple)) << "the apple is gone unspoiled";
        const V3 rest = apple->physPoint.position;
        std::ostringstream where;
        where << "at (" << rest.x << ", " << rest.y << ")";
        EXPECT_TRUE(apple->groundSegment.get()) << "still in the air " << where.str();
        levelgen::PigReach reach(*controller);
        EXPECT_TRUE(reach.reaches(rest)) << "out of the pig's reach " << where.str();
        // Under the second bridge an apple lies lower than the pig's back can go.
        EXPECT_FALSE(rest.x > second.x && rest.x < second.x + second.width && rest.y < second.top - second.thick)
            << "lying under the second bridge " << where.str();
    }
}

} // namespace
