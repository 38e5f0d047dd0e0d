// Nothing a level needs is ever out of the pig's reach: every generated level, read out of the
// shipped levels archive and played, has every apple and every item to carry kicked at once in
// seeded directions and speeds, round after round, and each left to come to rest. Where each
// comes to rest, the pig can follow (PigReach): inside the playing area, outside every wall and
// not behind the house. An apple that fell out of the level or spoiled counts as brought back,
// since a fresh one grows where it started (and so does a lost item); so where each starts must
// be within the pig's reach too.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GeneratedLevel.h"
#include "LevelDescriptions.h"
#include "PigReach.h"
#include "game/pig/Apple.h"
#include "game/pig/Cargo.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "language/LevelTexts.h"

namespace {

constexpr int ROUNDS = 6;
constexpr double SETTLE_STEP = 1.0 / 60.0;
// How long a kicked thing is given to come to rest.
constexpr double SETTLE_TIME = 10.0;
constexpr float SLOWEST_KICK = 250.0f, FASTEST_KICK = 768.0f;

class ApplesStayInReach : public gametest::GeneratedLevel {
protected:
    // The things kicked in a round, with where each was kicked from and how.
    struct Kick {
        PhysicsObject* thing;
        V3 from, velocity;
    };

    void settle() {
        engine.setFrameDelta(SETTLE_STEP);
        for (int i = 0; i < static_cast<int>(SETTLE_TIME / SETTLE_STEP); ++i) {
            ++engine->frameCounter;
            clock.advanceSeconds(SETTLE_STEP);
            server->tick(0.0, SETTLE_STEP);
            NetRole::setCurrent(server);
        }
    }

    static std::string describe(const Kick& kick, const V3& rest) {
        std::ostringstream text;
        text << "kicked from (" << kick.from.x << ", " << kick.from.y << ") at (" << kick.velocity.x << ", "
             << kick.velocity.y << "), it rests at (" << rest.x << ", " << rest.y << ")";
        return text.str();
    }
};

// Every designed level: one that has its route (LevelRoutesTest).
TEST_F(ApplesStayInReach, EveryKickedAppleAndItemComesToRestWhereThePigCanFollow) {
    const std::vector<levelgen::LevelDescription>& levels = levelgen::levelDescriptions();
    for (int number = 0; number < 32; ++number) {
        if (!levels[static_cast<size_t>(number)].route || !*levels[static_cast<size_t>(number)].route)
            continue;
        const std::string name = levelNumberToFile(number).c_str();
        SCOPED_TRACE(name);
        load(number, false);
        if (HasFatalFailure())
            return;
        {
            levelgen::PigReach reach(*controller);
            EXPECT_GT(reach.reachedCount(), 0) << "the pig can go nowhere";
            for (QelBase* child : children(controller->appleList)) {
                const V3 p = static_cast<Apple*>(child)->physPoint.position;
                EXPECT_TRUE(reach.reaches(p)) << "the apple at (" << p.x << ", " << p.y << ") is out of reach";
            }
            for (QelBase* child : children(controller->cargoList)) {
                const V3 p = static_cast<Cargo*>(child)->physPoint.position;
                EXPECT_TRUE(reach.reaches(p)) << "the item at (" << p.x << ", " << p.y << ") is out of reach";
            }
        }
        std::mt19937 draws(static_cast<uint32_t>(number) * 7919u + 17u);
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), speed(SLOWEST_KICK, FASTEST_KICK);
        for (int round = 0; round < ROUNDS; ++round) {
            load(number, false);
            server->seedLevel(static_cast<uint32_t>(number * 100 + round));
            std::vector<Kick> kicks;
            for (QelBase* list : {controller->appleList, controller->cargoList})
                for (QelBase* child : children(list)) {
                    PhysicsObject* thing = static_cast<PhysicsObject*>(child);
                    const float a = angle(draws), v = speed(draws);
                    const V3 velocity(v * std::cos(a), v * std::sin(a), 0.0f);
                    if (Apple* apple = dynamic_cast<Apple*>(thing)) {
                        apple->bResting = false;
                        apple->bHasLanded = true;
                    }
                    thing->setGroundSegment(nullptr);
                    thing->velocity = velocity;
                    kicks.push_back({thing, thing->physPoint.position, velocity});
                }
            settle();
            levelgen::PigReach reach(*controller);
            const GameController::PlayingArea& area = controller->playingArea;
            for (const Kick& kick : kicks) {
                bool present = false;
                for (QelBase* list : {controller->appleList, controller->cargoList})
                    for (QelBase* child : children(list))
                        present = present || child == kick.thing;
                // Collected at the house, or fallen out of the level and replaced.
                if (!present)
                    continue;
                if (Apple* apple = dynamic_cast<Apple*>(kick.thing); apple && (apple->bSpoiled || apple->pSlot))
                    continue;
                const V3 rest = kick.thing->physPoint.position;
                EXPECT_TRUE(rest.x > area.left && rest.x < area.right && rest.y > area.bottom)
                    << "out of the playing area: " << describe(kick, rest);
                EXPECT_FALSE(reach.insideSolid(rest + V3(0.0f, 2.0f, 0.0f)))
                    << "inside a wall: " << describe(kick, rest);
                EXPECT_TRUE(reach.reaches(rest)) << "out of the pig's reach: " << describe(kick, rest);
            }
        }
    }
}

} // namespace
