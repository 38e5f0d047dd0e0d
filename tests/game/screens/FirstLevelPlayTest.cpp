// The first level as the build ships it, played through on the real screens: the engine in a
// window with the built archives mounted (the level out of the levels archive), a new player's
// profile in a temporary user folder, every frame on the fake clock at a fixed step, and a
// scripted player at the keys. It presses the level's designed route and then Use at the
// statistics; the level is won and closes with its result. At High and at Low detail;
// pictures of the win go to U3_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "GameScreenTest.h"
#include "PlayFirstLevel.h"
#include "Route.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/screens/ContextLevelManager.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "menu/screens/ContextPost.h"

namespace {

// The bound of game time from the push of the level to its end: the intro and title, play
// within three times a1's par time, the result, the statistics and the fade-out.
constexpr double GAME_TIME_BOUND = 15.0 + 180.0 + 20.0;

constexpr unsigned FIRST_LEVEL_SEED = 4711;

class FirstLevelPlay : public u3test::GameScreenTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        if (!openGameScreenAtDetail(GetParam()))
            return;
        qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
        // The level's gameplay seed comes from the C library's generator: the same run every time.
        srand(FIRST_LEVEL_SEED);
        ProfileData& profiles = global->profileData;
        ASSERT_GE(profiles.addProfile("Tester"), 0);
        profiles.profiles[profiles.currentProfile].currentLevel = 0;
    }

    // The screen beneath the level logs into it up to its deletion with the stack.
    u3test::ScreenLog log;

    // Runs one frame of the step and moves the game clock along.
    void step() {
        frame(levelgen::FRAME_STEP);
        gameTime += levelgen::FRAME_STEP;
    }

    const char* detailName() const { return GetParam() ? "high" : "low"; }

    double gameTime = 0.0;
};

TEST_P(FirstLevelPlay, TheScriptedPlayerWinsTheFirstLevelAndTheResultClosesIt) {
    if (IsSkipped() || HasFatalFailure())
        return;
    for (int control : {HSTblock::CONTROL_LEFT, HSTblock::CONTROL_RIGHT, HSTblock::CONTROL_UP, HSTblock::CONTROL_FIRE})
        ASSERT_GT(global->hst.keys[2 * control], 0) << "control " << control << " has no key";

    auto* below = new u3test::RecordingScreen(log, "map");
    below->bDeleteWhenClosed = true;
    stack->push(below);
    step();
    auto* level = new ContextLevelManager(0);
    stack->push(level);
    MyRootObject* world = static_cast<MyRootObject*>(level->server->root);
    GameController* c = world->gameController;
    ASSERT_NE(c, nullptr);
    ASSERT_GE(c->applesNeeded, 1);

    u3test::FirstLevelScript script;
    // Every state of the level from play on, each once, in the order first seen after a frame.
    std::vector<int> statesSeen;
    bool keptWin = false;
    double statisticsSince = -1.0;
    bool keptStatistics = false;
    while (!level->bCloseRequested && gameTime < GAME_TIME_BOUND) {
        script.steer(*world, levelgen::FRAME_STEP);
        step();
        if (c->state >= GameController::STATE_PLAYING &&
            std::find(statesSeen.begin(), statesSeen.end(), c->state) == statesSeen.end())
            statesSeen.push_back(c->state);
        // The win as the player sees it: the result's message over the level, then the rows of
        // the statistics.
        if (!keptWin && c->state == GameController::STATE_RESULT && c->timeInState > 2.0) {
            draw();
            keep(formatString("first-level-won-%s.png", detailName()).c_str());
            keptWin = true;
        }
        if (c->state == GameController::STATE_STATISTICS && statisticsSince < 0.0)
            statisticsSince = gameTime;
        if (!keptStatistics && statisticsSince >= 0.0 && gameTime - statisticsSince > 1.9) {
            draw();
            keep(formatString("first-level-statistics-%s.png", detailName()).c_str());
            keptStatistics = true;
        }
    }

    EXPECT_LT(gameTime, GAME_TIME_BOUND) << "the level did not end; the script was in phase " << script.phase
                                         << " with " << c->levelStats.applesGot << " of " << c->levelStats.applesTotal
                                         << " apples";
    // Every required apple came home by play, not by a shortcut.
    EXPECT_EQ(c->levelStats.applesTotal, c->applesNeeded);
    EXPECT_GE(c->levelStats.applesGot, c->levelStats.applesTotal);
    EXPECT_LE(script.playTime, 180.0);
    // The won path after play: the result, the statistics, the fade-out and the end, in that
    // order. (The completion check that leads from play to the result passes within the tick
    // that enters it, so no frame sees it; a level that is no bonus level has no other way to
    // its result.)
    const std::vector<int> wonPath = {GameController::STATE_PLAYING, GameController::STATE_RESULT,
                                      GameController::STATE_STATISTICS, GameController::STATE_FADE_OUT,
                                      GameController::STATE_FINISHED};
    EXPECT_EQ(statesSeen, wonPath);
    EXPECT_FALSE(c->bBonusLevel);
    EXPECT_TRUE(keptWin);
    EXPECT_GE(script.usePresses, 1);
    // The result closes the screen, and the stack takes it off, back to the screen below.
    EXPECT_EQ(level->server->roleState, ROLE_LEVELFINISHED);
    EXPECT_TRUE(level->bCloseRequested);
    level->bCloseRequested = true; // a level that did not end leaves the stack all the same
    step();
    EXPECT_EQ(stack->top(), below);
    // The run went into the player's profile.
    const PlayerProfile& profile = global->profileData.profiles[global->profileData.currentProfile];
    EXPECT_GE(profile.levels[0].applesGot, c->applesNeeded);
    delete level;
}

INSTANTIATE_TEST_SUITE_P(HighAndLow, FirstLevelPlay, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param ? "High" : "Low"; });

} // namespace
