// The level screen in a real window on the screen stack: the level world with its whole HUD
// drawn at 800 x 600 and at 1024 x 768 (the pictures go to U3_SCREENSHOT_DIR when it is set),
// Escape leaving the level on screen, and a result closing it without the stack deleting it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ClassRegistry.h"
#include "GameScreenTest.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "engine/FileManager.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/geometry/Terrain.h"
#include "game/pig/Pig.h"
#include "game/screens/ContextHUD.h"
#include "game/screens/ContextLevelManager.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "menu/screens/ContextPost.h"
#include "net/NetConnection.h"
#include "object/Packet.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

class LevelPicture : public u3test::GameScreenTest {
protected:
    // The engine in a window of that size, every picture, sound and font of the data set
    // registered as the loader registers them, and a new level as the file "./levels/a1.lev".
    void start(int width, int height) {
        graphicsSettings = formatString("screenWidth=%d\nscreenHeight=%d\n", width, height).c_str();
        if (!openGameScreenAtDetail(1))
            return;
        global->hst.bShowClock = 1;

        // The default contents of a new level, as an edit-mode server holds them.
        ASSERT_NO_FATAL_FAILURE(writeNewLevel([this](GameController* made) {
            // A spring level with rain, as the level files of the first season are.
            made->season = GameController::SEASON_SPRING;
            made->weatherIntensity = 1.0f;
            if (standOnGround)
                setPigAndHouseOnGround(made);
        }));
    }

    // The level screen pushed over a screen of the menus.
    ContextLevelManager* pushLevel() {
        below = new u3test::RecordingScreen(log, "map");
        below->bDeleteWhenClosed = true;
        stack->push(below);
        frame();
        // The level file is the test's, on the disk beside the mounted archive.
        qel->fileManager->bForceDisk = true;
        ContextLevelManager* level = new ContextLevelManager(0);
        qel->fileManager->bForceDisk = false;
        stack->push(level);
        frame();
        pushedLevel = level;
        return level;
    }

    void TearDown() override {
        deleteLevelScreen(pushedLevel);
        GameScreenTest::TearDown();
    }

    static GameController* controllerOf(ContextLevelManager* level) {
        return static_cast<MyRootObject*>(level->server->root)->gameController;
    }

    // A level in play with every part of the HUD showing: ten apples with four got, a score, the
    // clock, a bonus countdown in its red seconds and both message lines.
    void showWholeHud(int width, int height) {
        start(width, height);
        if (IsSkipped() || HasFatalFailure())
            return;
        ContextLevelManager* level = pushLevel();
        ASSERT_EQ(stack->top(), level);
        GameController* c = controllerOf(level);
        c->levelStats.applesTotal = 10;
        c->levelStats.applesGot = 4;
        c->levelStats.score = 1234;
        c->levelStats.time = 75.0;
        c->bBonusLevel = true;
        c->timeLeft = 3.4f;
        c->local_setMessage(1, 0, "Collect the apples!", 10.0f);
        c->local_setMessage(2, 0, "Level 1", 10.0f);
        for (int i = 0; i < 50; ++i)
            frame(0.02);
        // With "Show fps" on, showing a rate as wide as it gets: a thousand frames a second.
        global->hst.bShowFps = 1;
        for (int i = 0; i < 300 && stack->fpsValue < 999.0f; ++i)
            frame(0.001);
        EXPECT_NEAR(stack->fpsValue, 1000.0f, 1.0f);
        draw();
        std::unique_ptr<MemoryImageFile> withFps = u3test::copyPicture(picture());
        keep(formatString("level-hud-%dx%d.png", width, height).c_str());
        global->hst.bShowFps = 0;
        draw();
        std::unique_ptr<MemoryImageFile> withHud = u3test::copyPicture(picture());

        c->contextHUD->inactive = 1;
        draw();
        c->contextHUD->inactive = 0;
        ASSERT_EQ(picture().width, width);
        ASSERT_EQ(picture().height, height);
        // The HUD reaches from the apple row on the left to the clock on the right and up to
        // the top edge, all inside the window.
        const u3test::PixelBox hud = u3test::differenceBox(*withHud, picture());
        EXPECT_LT(hud.left, width / 5);
        EXPECT_GT(hud.right, width * 4 / 5);
        EXPECT_LT(hud.right, width);
        EXPECT_LT(hud.top, height / 10);
        EXPECT_LT(hud.bottom, height / 2);

        // The frame-rate counter covers nothing of the HUD: no pixel the HUD draws lies within
        // the counter's box or two pixels around it; the counter stands whole in the window. It
        // stood in the top-right corner, on the clock.
        const u3test::PixelBox fps = u3test::differenceBox(*withFps, *withHud);
        ASSERT_FALSE(fps.empty());
        EXPECT_GT(fps.left, 0);
        EXPECT_GT(fps.top, 0);
        EXPECT_LT(fps.right, width - 1);
        EXPECT_LT(fps.bottom, height - 1);
        int covered = 0;
        for (int y = std::max(0, fps.top - 2); y <= std::min(height - 1, fps.bottom + 2); ++y)
            for (int x = std::max(0, fps.left - 2); x <= std::min(width - 1, fps.right + 2); ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                covered += withHud->pixels[i] != picture().pixels[i] ? 1 : 0;
            }
        EXPECT_EQ(covered, 0) << "the counter's box: " << fps.left << "," << fps.top << " to " << fps.right << ","
                              << fps.bottom;
    }

    bool standOnGround = false;
    ContextLevelManager* pushedLevel = nullptr; // the fixture's to delete
    u3test::ScreenLog log;
    u3test::RecordingScreen* below = nullptr;
};

TEST_F(LevelPicture, TheWholeHudLiesInsideTheViewAt800x600) { showWholeHud(800, 600); }

TEST_F(LevelPicture, TheWholeHudLiesInsideTheViewAt1024x768) { showWholeHud(1024, 768); }

TEST_F(LevelPicture, OnTheStackEscapeKeepsTheLevelAndAResultClosesItWithoutDeletingIt) {
    start(800, 600);
    if (IsSkipped() || HasFatalFailure())
        return;
    ContextLevelManager* level = pushLevel();
    qel->input->keys[key::DIK_ESCAPE] = 1;
    frame();
    qel->input->keys[key::DIK_ESCAPE] = 0;
    frame();
    EXPECT_EQ(stack->top(), level);
    EXPECT_FALSE(level->bCloseRequested);

    level->server->roleState = ROLE_LEVELFINISHED;
    frame();
    EXPECT_TRUE(level->bCloseRequested);
    frame();
    EXPECT_EQ(stack->top(), below);
    // Still whole: its owner (here the fixture) reads the result and deletes it.
    EXPECT_EQ(level->server->roleState, ROLE_LEVELFINISHED);
    EXPECT_NE(controllerOf(level), nullptr);
}

// A spring level in play with the pig and the house on the ground, at High detail (sky, hills,
// rain) and at Low (sky and ground only), at both window sizes; the pictures are looked at.
struct PlaySize {
    int width, height, detail;
};

class LevelInPlay : public LevelPicture, public ::testing::WithParamInterface<PlaySize> {};

TEST_P(LevelInPlay, ThePigStandsOnTheGroundBesideTheHouseUnderTheWholeHud) {
    const PlaySize size = GetParam();
    standOnGround = true;
    start(size.width, size.height);
    if (IsSkipped() || HasFatalFailure())
        return;
    global->hst.detail = size.detail;
    ContextLevelManager* level = pushLevel();
    GameController* c = controllerOf(level);
    for (int i = 0; i < 600 && c->state != GameController::STATE_PLAYING; ++i)
        frame(0.05);
    ASSERT_EQ(c->state, GameController::STATE_PLAYING);
    // Past the blinking of the pig's start protection.
    for (int i = 0; i < 40; ++i)
        frame(0.05);
    // Weather and hills are detail effects.
    EXPECT_EQ(c->weatherList->firstChild != nullptr, size.detail >= 1);
    Pig* pig = static_cast<Pig*>(c->findPig());
    EXPECT_EQ(pig->state, Pig::STATE_PLAYING) << "the pig fainted";
    float top = 0.0f;
    Terrain* terrain = nullptr;
    for (BasicLink* child = c->objectList->firstChild; child && !terrain; child = child->next)
        terrain = dynamic_cast<Terrain*>(static_cast<QelBase*>(child));
    ASSERT_NE(terrain, nullptr);
    terrain->getHeightAt(pig->position.x, &top, nullptr, nullptr);
    EXPECT_NEAR(pig->position.y, top + pig->radius, 8.0f) << "the pig does not stand on the ground";
    draw();
    ASSERT_EQ(picture().width, size.width);
    keep(formatString("level-play-%s-%dx%d.png", size.detail ? "high" : "low", size.width, size.height).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    HighAndLow, LevelInPlay,
    ::testing::Values(PlaySize{800, 600, 1}, PlaySize{1024, 768, 1}, PlaySize{800, 600, 0}, PlaySize{1024, 768, 0}),
    [](const ::testing::TestParamInfo<PlaySize>& info) -> std::string {
        return formatString("%s%dx%d", info.param.detail ? "High" : "Low", info.param.width, info.param.height).c_str();
    });

} // namespace

// A new level played on screen from its intro to its end: the title, play, the apples counted
// as collected and the house set down at the pig standing on the ground, the result, the statistics, and the fire key that fades out
// and ends the level with result 5, closing the screen. Pictures of the title, of play and of
// the statistics go to U3_SCREENSHOT_DIR.
TEST_F(LevelPicture, ANewLevelPlaysFromItsIntroToItsEnd) {
    // On the ground: a pig left inside the ground falls out of the level and faints again and
    // again, and whether the house moved to it catches it would hang on the phase of that cycle.
    standOnGround = true;
    start(800, 600);
    if (IsSkipped() || HasFatalFailure())
        return;
    HSTblock& hst = global->hst;
    hst.keys[2 * HSTblock::CONTROL_FIRE] = key::DIK_SPACE;
    ContextLevelManager* level = pushLevel();
    GameController* c = controllerOf(level);
    const double step = 0.05;
    auto runUntil = [&](int state, int limit) {
        for (int i = 0; i < limit && c->state != state && !level->bCloseRequested; ++i)
            frame(step);
        return c->state == state;
    };

    ASSERT_TRUE(runUntil(GameController::STATE_TITLE, 200));
    frame(step);
    draw();
    keep("level-title.png");
    ASSERT_TRUE(runUntil(GameController::STATE_PLAYING, 400));
    for (int i = 0; i < 10; ++i)
        frame(step);
    draw();
    keep("level-play.png");

    // The apples are counted as collected, and the house is set down where the pig stands: the
    // pig is home, and the piglets come home to it.
    c->levelStats.applesGot = c->levelStats.applesTotal;
    A99Object* pig = c->findPig();
    A99Object* house = c->findHouse();
    ASSERT_NE(pig, nullptr);
    ASSERT_NE(house, nullptr);
    house->setPosition(pig->position);
    ASSERT_TRUE(runUntil(GameController::STATE_STATISTICS, 600)) << "in state " << c->state;
    for (int i = 0; i < 260; ++i) // the rows, the hint and the prompt
        frame(step);
    draw();
    keep("level-statistics.png");

    qel->input->keys[key::DIK_SPACE] = 1;
    frame(step);
    qel->input->keys[key::DIK_SPACE] = 0;
    for (int i = 0; i < 100 && !level->bCloseRequested; ++i)
        frame(step);
    EXPECT_EQ(level->server->roleState, 5);
    EXPECT_TRUE(level->bCloseRequested);
}
