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
#include "Manifest.h"
#include "ScreenTest.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/FileManager.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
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

class LevelPicture : public u3test::ScreenTest {
protected:
    void SetUp() override { savedSnow = ContextPost::makeSnow; }
    // The game's classes fill the menus' snow hook; later tests in this process find it as it was.
    void TearDown() override {
        ScreenTest::TearDown();
        ContextPost::makeSnow = savedSnow;
    }

    // The engine in a window of that size, every picture, sound and font of the data set
    // registered as the loader registers them, and a new level as the file "./levels/a1.lev".
    void start(int width, int height) {
        graphicsSettings = formatString("screenWidth=%d\nscreenHeight=%d\n", width, height).c_str();
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        u3test::registerClasses({registerFxClasses, registerGameClasses});
        manifest::Manifest list;
        std::string error;
        ASSERT_TRUE(manifest::read(std::string(U3_SOURCE_DIR) + "/data/manifest.txt", list, error)) << error;
        for (const manifest::Item& item : list.items) {
            if (item.archive != "main" || item.when != "always")
                continue;
            if (item.kind == "texture") {
                Texture* texture = addTexture(item.file, item.flags, item.name);
                if (item.origin >= 0)
                    texture->skins[0]->setOrigin(item.origin);
            } else if (item.kind == "sound" || item.kind == "music") {
                QelBase* sound = item.kind == "music" ? static_cast<QelBase*>(new SoundStream(item.file, true))
                                                      : new Sound(item.file, item.loop, item.maxPlays);
                global->rootObject->add(sound);
                qel->resourceManager->addResource(item.name, sound);
            } else if (item.kind == "font") {
                addFont(item.name);
            }
        }
        global->hst.detail = 1;
        global->hst.bShowClock = 1;

        // The default contents of a new level, as an edit-mode server holds them.
        MyServer editing("BramboXmasdemo", 1.11, "Player", 2, 4);
        editing.connection = new NetConnection(NetAddress(0x7F000001u, 0));
        editing.bOwnsConnection = true;
        editing.bEditing = true;
        ASSERT_TRUE(editing.loadState(nullptr));
        // A spring level with rain, as the level files of the first season are.
        GameController* made = static_cast<MyRootObject*>(editing.root)->gameController;
        made->season = GameController::SEASON_SPRING;
        made->weatherIntensity = 1.0f;
        std::unique_ptr<Packet> state(editing.createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
        std::filesystem::create_directories("levels");
        u3test::writeFile("levels/a1.lev", std::string(reinterpret_cast<const char*>(state->start), state->length));
    }

    // The level screen pushed over a screen of the menus.
    ContextLevelManager* pushLevel() {
        below = new u3test::RecordingScreen(log, "map");
        stack->push(below);
        frame();
        // The level file is the test's, on the disk beside the mounted archive.
        qel->fileManager->bForceDisk = true;
        ContextLevelManager* level = new ContextLevelManager(0);
        qel->fileManager->bForceDisk = false;
        stack->push(level);
        frame();
        return level;
    }

    static GameController* controllerOf(ContextLevelManager* level) {
        return static_cast<MyRootObject*>(level->server->root)->gameController;
    }

    // The bounding box of the pixels in which two pictures differ.
    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    };
    static Box difference(const MemoryImageFile& a, const MemoryImageFile& b) {
        Box box;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const size_t i = static_cast<size_t>(y) * a.width + x;
                if (a.pixels[i] == b.pixels[i])
                    continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        return box;
    }

    void keep(const std::string& name) {
        if (const char* folder = getenv("U3_SCREENSHOT_DIR"))
            u3test::writePng(std::string(folder) + "/" + name, picture());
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
        draw();
        std::unique_ptr<MemoryImageFile> withHud(new MemoryImageFile(picture().width, picture().height));
        std::copy(picture().pixels, picture().pixels + static_cast<size_t>(picture().width) * picture().height,
                  withHud->pixels);
        keep(formatString("level-hud-%dx%d.png", width, height).c_str());

        c->contextHUD->inactive = 1;
        draw();
        c->contextHUD->inactive = 0;
        ASSERT_EQ(picture().width, width);
        ASSERT_EQ(picture().height, height);
        // The HUD reaches from the apple row on the left to the clock on the right and up to
        // the top edge, all inside the window.
        const Box hud = difference(*withHud, picture());
        EXPECT_LT(hud.left, width / 5);
        EXPECT_GT(hud.right, width * 4 / 5);
        EXPECT_LT(hud.right, width);
        EXPECT_LT(hud.top, height / 10);
        EXPECT_LT(hud.bottom, height / 2);
    }

    u3test::ScreenLog log;
    u3test::RecordingScreen* below = nullptr;
    QelBase* (*savedSnow)(Camera*, float, float) = nullptr;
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
    // Still whole: its owner reads the result and deletes it.
    EXPECT_EQ(level->server->roleState, ROLE_LEVELFINISHED);
    EXPECT_NE(controllerOf(level), nullptr);
    delete level;
}

} // namespace

// A new level played on screen from its intro to its end: the title, play, the apples counted
// as collected and the house set down at the pig, the result, the statistics, and the fire key that fades out
// and ends the level with result 5, closing the screen. Pictures of the title, of play and of
// the statistics go to U3_SCREENSHOT_DIR.
TEST_F(LevelPicture, ANewLevelPlaysFromItsIntroToItsEnd) {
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

    // The apples are counted as collected, and the house (which a new level leaves at the
    // origin, above the ground) is set down where the pig stands: the pig is home, and the
    // piglets come home to it.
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
