#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PigFixture.h"
#include "game/pig/Apple.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/pig/Piglet.h"
#include "game/world/GameController.h"
#include "render/Texture.h"

namespace {

// The pig's level with three apples on the floor between the pig and the house, and the
// three piglets: the whole world runs frame by frame on scripted keys.
class LevelWin : public gametest::PigLevel {
protected:
    void SetUp() override {
        PigLevel::SetUp();
        for (int i = 0; i < 8; ++i)
            addSkin("apple:" + std::to_string(i), 32.0f, 32.0f);
        for (const char* name : {"house:0", "house:1", "house:2", "house-roofsnow:0", "house-xmaslights:0",
                                 "house-xmaslights:1", "house-xmaslights:2", "house-xmaslights:3", "piglets:0",
                                 "piglets:1", "piglets:2", "piglets:3", "glint:0"})
            if (!resources->find(name, false))
                addSkin(name);
        for (const char* name : {"appleBounce", "appleBig", "appleBite", "appleBiteBig", "appleWorm", "appleMud",
                                 "appleAcid", "appleCollect", "appleBasket", "doorOpen", "doorClose", "pigletJump"})
            if (!resources->find(name, false))
                addSound(name);
        if (!resources->find("smoke", false)) {
            frames.push_back(std::make_unique<Texture>(16, 16, 0));
            resources->addResource("smoke", frames.back().get());
        }
        // Raised so that its outline clears the bouncing apples and the pig's feet: both pass under
        // its eaves into it.
        house->setPosition(V3(900.0f, 80.0f, 0.0f));
        for (float x : {200.0f, 400.0f, 600.0f})
            Apple::create(V3(x, 0.0f, 0.0f), false);
        for (int type = 2; type <= 4; ++type) {
            Piglet* piglet = new Piglet();
            server->registerObject(piglet, 0);
            controller->pigletList->netAdd(piglet);
            piglet->local_construct(type);
            // Replicated: at the house, to walk out after their start delay.
            piglet->netPostReplicate();
            piglet->netPostReplicateGlobal();
        }
        controller->levelStats.applesTotal = 3;
        controller->applesNeeded = 3;
    }
};

TEST_F(LevelWin, ScriptedKeysKickTheApplesHomeTheDoorClosesWithThePigletsAndTheLevelIsComplete) {
    House* home = house;
    // First the piglets walk out from the house to the pig.
    float farthestPiglet = 0.0f;
    for (int i = 0; i < 200; ++i) {
        frame();
        for (QelBase* o : children(controller->pigletList))
            farthestPiglet =
                std::max(farthestPiglet, std::fabs(static_cast<Piglet*>(o)->position.x - home->position.x));
    }
    // Then the pig runs right kicking (the use key aims the kicks flat forwards) until every apple
    // is home.
    int frames = 0;
    while (controller->levelStats.applesGot < 3 && frames < 600) {
        frame({RIGHT, USE}, {RIGHT, USE});
        ++frames;
        for (QelBase* o : children(controller->pigletList))
            farthestPiglet =
                std::max(farthestPiglet, std::fabs(static_cast<Piglet*>(o)->position.x - home->position.x));
    }
    EXPECT_GT(farthestPiglet, House::NEAR_DISTANCE) << "the piglets went out to the pig";
    EXPECT_EQ(controller->levelStats.applesGot, 3) << "every apple was kicked home";
    EXPECT_EQ(controller->levelStats.applesLost, 0);
    // Then walk into the house and stand still there.
    for (int i = 0; i < 600 && !home->bPigInside; ++i) {
        const int key = pig->position.x < home->position.x ? RIGHT : LEFT;
        frame({key}, {key});
    }
    ASSERT_TRUE(home->bPigInside) << "the pig reached the house, at x " << pig->position.x;
    int waited = 0;
    while (!controller->isLevelComplete() && waited < 1200) {
        frame();
        ++waited;
    }
    EXPECT_TRUE(home->bAllHome);
    EXPECT_TRUE(controller->isLevelComplete());
    int doorCloses = 0;
    for (const PlayedSound& s : playedSounds)
        doorCloses += s.name == "doorClose";
    EXPECT_EQ(doorCloses, 1);
}

} // namespace
