// The generated levels' cost, measured by hand (bench_levels; not a test, nothing is checked
// against a figure):
//   - headless: each of the 32 levels read out of the built levels archive into a game server
//     (the load time), then 1,000 frames of 1/60 s of its world ticked (milliseconds per frame),
//     beside the same level with its creatures and mechanisms removed after the load (only the
//     terrain, the pig and its piglets, the house, the apples, sweets and cargo stay);
//   - in a window under the X server of DISPLAY: frames per second of a winter level in play,
//     drawn and presented, at High and at Low detail.
// Game time comes from the fake clock; the figures are the CPU time of this process (on a shared
// machine the wall time mostly measures how long the process waited for a core). Without a
// display the window's frame rate is skipped.
//
//   bench_levels                          both
//   bench_levels --gtest_filter='Headless*'   only the headless ticks
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "GameScreenTest.h"
#include "HeadlessLevel.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "engine/FileManager.h"
#include "engine/MemoryFile.h"
#include "engine/Qel.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/geometry/Vegetation.h"
#include "game/pig/Apple.h"
#include "game/pig/Cargo.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/pig/Piglet.h"
#include "game/pig/Sweet.h"
#include "game/screens/ContextLevelManager.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "language/LevelTexts.h"
#include "menu/ContextManager.h"
#include "menu/screens/ContextPost.h"
#include "StandInPictures.h"

namespace {

// The process's CPU time in milliseconds.
double cpuMilliseconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

constexpr double STEP = 1.0 / 60.0;
constexpr int TICKED_FRAMES = 1000;

class HeadlessLevels : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        standIns = gametest::addStandInPictures(*resources);
        files = std::make_unique<FileManager>();
        files->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
        engine->fileManager = files.get();
        engine.setFrameDelta(STEP);
    }
    void TearDown() override {
        HeadlessLevel::TearDown();
        engine->fileManager = nullptr;
    }

    // Replaces the fixture's world by the level, to be played; returns the CPU milliseconds the
    // file took to load.
    double load(int number) {
        const UString name = levelNumberToFile(number);
        MemoryFile file(name);
        NetRole::setCurrent(nullptr);
        delete server;
        const double start = cpuMilliseconds();
        server = newServer();
        server->bEditing = false;
        UString error;
        const bool loaded = server->loadLevel(name, file.data, file.size, &error);
        const double ms = cpuMilliseconds() - start;
        EXPECT_TRUE(loaded) << error.c_str();
        NetRole::setCurrent(server);
        root = static_cast<MyRootObject*>(server->root);
        controller = root->gameController;
        engine->currentContext = controller->contextGame;
        return ms;
    }

    // What stays of a level without its creatures and mechanisms: the ground with its
    // decoration, plants and paths, plain level objects (scenery), the pig, its piglets and
    // house, the apples, sweets and cargo.
    static bool isCore(QelBase* object) {
        return IS_KIND_OF(object, Terrain) || IS_KIND_OF(object, TerrainDeco) || IS_KIND_OF(object, Vegetation) ||
               IS_KIND_OF(object, BezierPath) || object->getRuntimeClass() == A99Object::classDescriptor() ||
               IS_KIND_OF(object, Pig) || IS_KIND_OF(object, Piglet) || IS_KIND_OF(object, House) ||
               IS_KIND_OF(object, Apple) || IS_KIND_OF(object, Sweet) || IS_KIND_OF(object, Cargo);
    }
    // Removes the creatures and mechanisms and returns how many there were.
    int strip() {
        int removed = 0;
        for (QelBase* list :
             {controller->objectList, controller->dangerAreaList, controller->secretList, controller->explodableList})
            for (QelBase* object : children(list))
                if (!isCore(object)) {
                    object->deleteMe();
                    ++removed;
                }
        return removed;
    }
    int countObjects() {
        int n = 0;
        for (QelBase* list :
             {controller->objectList, controller->dangerAreaList, controller->secretList, controller->explodableList,
              controller->pigList, controller->pigletList, controller->houseList, controller->cargoList,
              controller->appleList, controller->sweetList})
            n += static_cast<int>(children(list).size());
        return n;
    }
    // CPU milliseconds per frame of the level's world over the ticked frames.
    double tickFrames() {
        const double start = cpuMilliseconds();
        for (int i = 0; i < TICKED_FRAMES; ++i) {
            ++engine->frameCounter;
            clock.advanceSeconds(STEP);
            server->tick(0.0, STEP);
            NetRole::setCurrent(server);
        }
        return (cpuMilliseconds() - start) / TICKED_FRAMES;
    }

    gametest::StandIns standIns;
    std::unique_ptr<FileManager> files;
};

TEST_F(HeadlessLevels, EveryLevelTickedForAThousandFrames) {
    printf("%-6s %9s %8s %12s %9s %12s\n", "level", "load ms", "objects", "ms/frame", "stripped", "ms/frame");
    double sumFull = 0.0, sumStripped = 0.0, sumLoad = 0.0;
    for (int number = 0; number < 32; ++number) {
        const double loadMs = load(number);
        const int objects = countObjects();
        const double full = tickFrames();

        load(number);
        const int removed = strip();
        server->tick(0.0, STEP); // the removed objects go in this tick
        const double stripped = tickFrames();

        printf("%-6s %9.2f %8d %12.4f %9d %12.4f\n", levelNumberToFile(number).c_str() + 9, loadMs, objects, full,
               removed, stripped);
        sumFull += full;
        sumStripped += stripped;
        sumLoad += loadMs;
    }
    printf("%-6s %9.2f %8s %12.4f %9s %12.4f\n", "mean", sumLoad / 32, "", sumFull / 32, "", sumStripped / 32);
}

// The first winter level in play in an 800 x 600 window, drawn and presented every frame.
class WinterFrameRate : public u3test::GameScreenTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // The frames measured are drawn and presented as in the game, every pixel filled.
        framesSeen = true;
        GameScreenTest::SetUp();
        if (!openGameScreenAtDetail(GetParam()))
            return;
        qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
        ProfileData& profiles = global->profileData;
        ASSERT_GE(profiles.addProfile("Bench"), 0);
        profiles.profiles[profiles.currentProfile].currentLevel = WINTER_LEVEL;
    }

    static constexpr int WINTER_LEVEL = 24;
    static constexpr int MEASURED_FRAMES = 300;
};

TEST_P(WinterFrameRate, FramesPerSecondInPlay) {
    if (IsSkipped() || HasFatalFailure())
        return;
    auto* level = new ContextLevelManager(WINTER_LEVEL);
    stack->push(level);
    GameController* c = static_cast<MyRootObject*>(level->server->root)->gameController;
    for (int i = 0; i < 1200 && c->state != GameController::STATE_PLAYING; ++i)
        frame(STEP);
    ASSERT_EQ(c->state, GameController::STATE_PLAYING);
    // The camera settles on the pig.
    for (int i = 0; i < 120; ++i)
        frame(STEP);
    const double start = cpuMilliseconds();
    for (int i = 0; i < MEASURED_FRAMES; ++i)
        frame(STEP);
    const double ms = cpuMilliseconds() - start;
    printf("%s at %s detail: %.1f frames per CPU second (%.2f CPU ms per frame, %d frames, 800 x 600)\n",
           levelNumberToFile(WINTER_LEVEL).c_str(), GetParam() ? "High" : "Low", MEASURED_FRAMES * 1000.0 / ms,
           ms / MEASURED_FRAMES, MEASURED_FRAMES);
    level->bCloseRequested = true;
    frame(STEP);
    delete level;
}

INSTANTIATE_TEST_SUITE_P(HighAndLow, WinterFrameRate, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param ? "High" : "Low"; });

} // namespace
