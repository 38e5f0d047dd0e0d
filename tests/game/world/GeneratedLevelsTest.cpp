// Every level the build generated, read out of the shipped levels archive: each loads, is a
// sound level (the pig above the ground, the house on it, the apples reachable and enough of
// them, everything inside the playing area, bonus levels against the clock), and starts to
// play without the pig falling out of it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "HeadlessLevel.h"
#include "StandInPictures.h"
#include "engine/FileManager.h"
#include "engine/MemoryFile.h"
#include "game/geometry/Terrain.h"
#include "game/pig/Apple.h"
#include "game/pig/Pig.h"
#include "language/LevelTexts.h"

namespace {

class GeneratedLevels : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        standIns = gametest::addStandInPictures(*resources);
        files = std::make_unique<FileManager>();
        files->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
        engine->fileManager = files.get();
    }
    void TearDown() override {
        HeadlessLevel::TearDown();
        engine->fileManager = nullptr;
    }

    // Replaces the fixture's world by the level, played or edited.
    void load(int number, bool editing) {
        const UString name = levelNumberToFile(number);
        ASSERT_TRUE(files->exists(name)) << name.c_str() << " is not in the archive";
        MemoryFile file(name);
        NetRole::setCurrent(nullptr);
        delete server;
        server = newServer();
        server->bEditing = editing;
        UString error;
        ASSERT_TRUE(server->loadLevel(name, file.data, file.size, &error)) << error.c_str();
        NetRole::setCurrent(server);
        root = static_cast<MyRootObject*>(server->root);
        controller = root->gameController;
        engine->currentContext = controller->contextGame;
    }

    Terrain* terrain() {
        for (QelBase* child : children(controller->objectList))
            if (Terrain* t = dynamic_cast<Terrain*>(child))
                return t;
        return nullptr;
    }
    float groundAt(float x) {
        float top = 0.0f;
        terrain()->getHeightAt(x, &top, nullptr, nullptr);
        return top;
    }

    gametest::StandIns standIns;
    std::unique_ptr<FileManager> files;
};

TEST_F(GeneratedLevels, EveryLevelIsSoundAsSaved) {
    for (int number = 0; number < 32; ++number) {
        SCOPED_TRACE(levelNumberToFile(number).c_str());
        load(number, true);
        if (HasFatalFailure())
            return;
        ASSERT_NE(terrain(), nullptr);
        const bool bonus = number % 4 == 3;
        EXPECT_EQ(controller->bBonusLevel, bonus);
        EXPECT_EQ(static_cast<int>(controller->season), number / 8);
        EXPECT_GT(controller->parTime, 0.0);

        Pig* pig = dynamic_cast<Pig*>(controller->findPig());
        ASSERT_NE(pig, nullptr);
        EXPECT_GT(pig->physPoint.position.y, groundAt(pig->physPoint.position.x)) << "the pig starts in the ground";
        A99Object* house = controller->findHouse();
        ASSERT_NE(house, nullptr);
        EXPECT_NEAR(house->position.y - 35.0f, groundAt(house->position.x), 25.0f) << "the house does not stand";

        const std::vector<QelBase*> apples = children(controller->appleList);
        if (bonus) {
            EXPECT_EQ(controller->applesNeeded, 0);
            EXPECT_TRUE(apples.empty());
        } else {
            EXPECT_GE(controller->applesNeeded, 1);
            EXPECT_LE(controller->applesNeeded, static_cast<int>(apples.size()));
        }
        for (QelBase* child : apples) {
            const V3 p = static_cast<Apple*>(child)->physPoint.position;
            EXPECT_GE(p.y, groundAt(p.x)) << "an apple at " << p.x << " lies in the ground";
            EXPECT_LE(p.y - groundAt(p.x), 230.0f) << "an apple at " << p.x << " hangs out of reach";
        }

        const GameController::PlayingArea& area = controller->playingArea;
        EXPECT_LT(area.left, area.right);
        EXPECT_GT(area.top, area.bottom);
        for (QelBase* list : {controller->pigList, controller->houseList, controller->appleList})
            for (QelBase* child : children(list)) {
                const V3 p = static_cast<A99Object*>(child)->position;
                EXPECT_TRUE(p.x > area.left && p.x < area.right && p.y > area.bottom && p.y < area.top)
                    << "an object at (" << p.x << ", " << p.y << ") lies outside the playing area";
            }
    }
}

TEST_F(GeneratedLevels, EveryLevelStartsToPlayWithThePigOnItsFeet) {
    for (int number = 0; number < 32; ++number) {
        SCOPED_TRACE(levelNumberToFile(number).c_str());
        load(number, false);
        if (HasFatalFailure())
            return;
        for (int i = 0; i < 400 && controller->state != GameController::STATE_PLAYING; ++i)
            frame();
        ASSERT_EQ(controller->state, GameController::STATE_PLAYING);
        for (int i = 0; i < 30; ++i)
            frame();
        Pig* pig = static_cast<Pig*>(controller->findPig());
        EXPECT_EQ(pig->state, Pig::STATE_PLAYING) << "the pig fainted";
        EXPECT_NEAR(pig->physPoint.position.y, groundAt(pig->physPoint.position.x), 5.0f)
            << "the pig does not stand on the ground";
    }
}

} // namespace
