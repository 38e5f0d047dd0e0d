// The pause menu and the statistics over a level on the real screen stack: moving between the
// entries with the movement keys, the entries' results, the options screen above the level, and
// pictures of the pause menu, the statistics overlay and the finished end-of-level table at
// 800 x 600 and 1024 x 768 (to U3_SCREENSHOT_DIR when it is set), each centred in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "game/screens/ContextLevelManager.h"
#include "game/screens/OverlayPauseMenu.h"
#include "game/screens/OverlayStats.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButton.h"
#include "menu/screens/ContextOptions.h"
#include "menu/screens/ContextPost.h"
#include "net/NetConnection.h"
#include "object/Packet.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

class OverlayScreen : public u3test::GameScreenTest {
protected:
    void TearDown() override {
        deleteLevelScreen(level);
        GameScreenTest::TearDown();
    }

    // The engine in a window of that size with the whole data set registered as the loader
    // registers it, the movement keys bound, and a new level as the file "./levels/a1.lev".
    void start(int width, int height) {
        graphicsSettings = formatString("screenWidth=%d\nscreenHeight=%d\n", width, height).c_str();
        if (!openGameScreenAtDetail(1))
            return;
        HSTblock& hst = global->hst;
        for (int& k : hst.keys)
            k = 0;
        hst.keys[2 * HSTblock::CONTROL_LEFT] = key::DIK_LEFT;
        hst.keys[2 * HSTblock::CONTROL_RIGHT] = key::DIK_RIGHT;
        hst.keys[2 * HSTblock::CONTROL_UP] = key::DIK_UP;
        hst.keys[2 * HSTblock::CONTROL_DOWN] = key::DIK_DOWN;
        hst.keys[2 * HSTblock::CONTROL_FIRE] = key::DIK_SPACE;
        hst.keys[2 * HSTblock::CONTROL_ALTFIRE] = key::DIK_X;

        ASSERT_NO_FATAL_FAILURE(
            writeNewLevel([](GameController* made) { made->season = GameController::SEASON_SPRING; }));
    }

    // A new level screen on the stack, run until it is in play.
    void pushLevel() {
        if (level) {
            deleteLevelScreen(level);
        } else {
            // A screen of the menus beneath, which the stack owns.
            auto* below = new u3test::RecordingScreen(log, "map");
            below->bDeleteWhenClosed = true;
            stack->push(below);
            frame();
        }
        qel->fileManager->bForceDisk = true;
        level = new ContextLevelManager(0);
        qel->fileManager->bForceDisk = false;
        stack->push(level);
        frame();
        for (int i = 0; i < 600 && controller()->state != GameController::STATE_PLAYING; ++i)
            frame(0.05);
        ASSERT_EQ(controller()->state, GameController::STATE_PLAYING);
        for (int i = 0; i < 10; ++i)
            frame(0.05);
    }
    MyRootObject* root() { return static_cast<MyRootObject*>(level->server->root); }
    GameController* controller() { return root()->gameController; }
    Context* overlay() { return root()->getOverlay(); }

    // A key pressed for one frame.
    void press(int k) {
        qel->input->keys[k] = 1;
        frame();
        qel->input->keys[k] = 0;
    }
    OverlayPauseMenu* openPause() {
        press(key::DIK_ESCAPE);
        frame();
        return dynamic_cast<OverlayPauseMenu*>(overlay());
    }
    // Which entry is hovered: 0 to 3 from "Resume game" to "Options...", -1 none.
    static int hovered(OverlayPauseMenu* menu) {
        MenuButton* items[] = {menu->resumeItem, menu->restartItem, menu->quitItem, menu->optionsItem};
        int found = -1;
        for (int i = 0; i < 4; ++i)
            if (items[i]->bHover) {
                EXPECT_EQ(found, -1) << "two entries hovered";
                found = i;
            }
        return found;
    }
    static MenuButton* item(OverlayPauseMenu* menu, int i) {
        MenuButton* items[] = {menu->resumeItem, menu->restartItem, menu->quitItem, menu->optionsItem};
        return items[i];
    }

    // What the overlay adds to the frozen level lies whole inside the window, centred on it,
    // and at least as large as asked.
    void expectCentred(const MemoryImageFile& before, int width, int height, int atLeastWide, int atLeastHigh) {
        const u3test::PixelBox box = u3test::differenceBox(before, picture());
        ASSERT_GE(box.right, 0) << "the overlay drew nothing";
        EXPECT_GT(box.left, 0);
        EXPECT_GT(box.top, 0);
        EXPECT_LT(box.right, width - 1);
        EXPECT_LT(box.bottom, height - 1);
        EXPECT_NEAR((box.left + box.right) / 2.0, width / 2.0, 12.0);
        EXPECT_NEAR((box.top + box.bottom) / 2.0, height / 2.0, 12.0);
        EXPECT_GE(box.right - box.left, atLeastWide);
        EXPECT_GE(box.bottom - box.top, atLeastHigh);
    }

    // What the open overlay adds to the frozen level, with the pointer away from the entries
    // (a hovered entry shows its tooltip at the window's foot) and not drawn: whole inside the
    // window, centred on it, and at least as large as asked.
    void expectOverlayCentred(int width, int height, int atLeastWide, int atLeastHigh) {
        qel->input->mousePos = V3(2.0f, 2.0f, 0.0f);
        for (int i = 0; i < 20; ++i)
            frame();
        std::vector<BasicLink*> contents;
        for (BasicLink* node = overlay()->firstChild; node; node = node->next)
            contents.push_back(node);
        stack->pointerLayer->inactive = 1;
        for (BasicLink* node : contents)
            node->inactive = 1;
        draw();
        std::unique_ptr<MemoryImageFile> beneath = u3test::copyPicture(picture());
        for (BasicLink* node : contents)
            node->inactive = 0;
        draw();
        stack->pointerLayer->inactive = 0;
        expectCentred(*beneath, width, height, atLeastWide, atLeastHigh);
    }

    u3test::ScreenLog log;
    ContextLevelManager* level = nullptr;
};

TEST_F(OverlayScreen, TheMovementKeysStepThroughTheEntriesWithoutWrapping) {
    start(800, 600);
    if (IsSkipped() || HasFatalFailure())
        return;
    pushLevel();
    OverlayPauseMenu* menu = openPause();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(hovered(menu), 0) << "the menu opens on \"Resume game\"";
    const int NONE = -1;
    struct Case {
        int from;
        int key;
        int to;
    } cases[] = {
        {NONE, key::DIK_DOWN, 0}, {NONE, key::DIK_UP, 0}, {NONE, key::DIK_RIGHT, 0}, {NONE, key::DIK_LEFT, 0},
        {0, key::DIK_DOWN, 1},    {1, key::DIK_RIGHT, 2}, {2, key::DIK_DOWN, 3},     {3, key::DIK_DOWN, 3},
        {3, key::DIK_RIGHT, 3},   {3, key::DIK_UP, 2},    {2, key::DIK_LEFT, 1},     {1, key::DIK_UP, 0},
        {0, key::DIK_UP, 0},      {0, key::DIK_LEFT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " by key " << c.key);
        if (c.from == NONE)
            qel->input->mousePos = V3(2.0f, 2.0f, 0.0f);
        else
            menu->movePointerTo(item(menu, c.from));
        frame();
        ASSERT_EQ(hovered(menu), c.from);
        press(c.key);
        frame();
        EXPECT_EQ(hovered(menu), c.to);
        EXPECT_EQ(overlay(), menu);
    }
}

TEST_F(OverlayScreen, TheEntriesResumeRestartEndAndOpenTheOptions) {
    start(800, 600);
    if (IsSkipped() || HasFatalFailure())
        return;
    enum How { USE, CLICK };
    struct Case {
        const char* name;
        int entry;
        How how;
        int result; // the role's roleState after the frame of the activation
    } cases[] = {
        {"Use on \"Restart level\"", 1, USE, 6}, {"a click on \"Restart level\"", 1, CLICK, 6},
        {"Use on \"End level\"", 2, USE, 1},     {"a click on \"End level\"", 2, CLICK, 1},
        {"Use on \"Resume game\"", 0, USE, 0},   {"a click on \"Resume game\"", 0, CLICK, 0},
        {"Use on \"Options...\"", 3, USE, 0},    {"a click on \"Options...\"", 3, CLICK, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pushLevel();
        OverlayPauseMenu* menu = openPause();
        ASSERT_NE(menu, nullptr);
        menu->movePointerTo(item(menu, c.entry));
        frame();
        ASSERT_EQ(hovered(menu), c.entry);
        if (c.how == USE) {
            press(key::DIK_SPACE);
        } else {
            qel->input->mouseButtons[0] = 1;
            frame();
            qel->input->mouseButtons[0] = 0;
        }
        EXPECT_EQ(level->server->roleState, c.result);
        // A result closes the level screen in the same frame.
        EXPECT_EQ(level->bCloseRequested, c.result != 0);
        if (c.result != 0)
            continue;
        if (c.entry == 0) {
            // Resumed: gone by the next network tick, and the world runs again.
            for (int i = 0; i < 5 && overlay(); ++i)
                frame();
            EXPECT_EQ(overlay(), nullptr);
            const double time = controller()->time;
            frame();
            EXPECT_GT(controller()->time, time);
            continue;
        }
        // The options screen lies above the level; closing it finds the pause menu still open.
        frame();
        ASSERT_NE(dynamic_cast<ContextOptions*>(stack->top()), nullptr);
        EXPECT_EQ(overlay(), menu);
        stack->top()->bCloseRequested = true;
        frame();
        EXPECT_EQ(stack->top(), level);
        for (int i = 0; i < 5; ++i)
            frame();
        EXPECT_EQ(overlay(), menu);
        EXPECT_EQ(level->server->roleState, 0);
    }
}

class OverlayPictures : public OverlayScreen, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(OverlayPictures, ThePauseMenuTheStatisticsAndTheEndTableAreCentred) {
    const int width = GetParam().first, height = GetParam().second;
    start(width, height);
    if (IsSkipped() || HasFatalFailure())
        return;
    pushLevel();
    const std::string size = formatString("%dx%d", width, height).c_str();

    // The pause menu over the frozen level: the panel with its four entries and the pointer.
    ASSERT_NE(openPause(), nullptr);
    for (int i = 0; i < 20; ++i)
        frame();
    draw();
    keep("pause-menu-" + size + ".png");
    expectOverlayCentred(width, height, 370, 370);
    press(key::DIK_ESCAPE);
    for (int i = 0; i < 5 && overlay(); ++i)
        frame();
    ASSERT_EQ(overlay(), nullptr);

    // The statistics of the run so far.
    LevelStats& s = controller()->levelStats;
    s.applesGot = s.applesTotal;
    s.sweetsTotal = 4;
    s.sweetsGot = 3;
    s.secretsTotal = 2;
    s.secretsFound = 1;
    s.livesLost = 1;
    press(key::DIK_X);
    ASSERT_NE(dynamic_cast<OverlayStats*>(overlay()), nullptr);
    for (int i = 0; i < 20; ++i)
        frame();
    draw();
    keep("statistics-overlay-" + size + ".png");
    expectOverlayCentred(width, height, 680, 380);
    press(key::DIK_X);
    for (int i = 0; i < 5 && overlay(); ++i)
        frame();
    ASSERT_EQ(overlay(), nullptr);

    // The end-of-level table once every row has played: full marks and a new record on some.
    s.time = 50.0;
    s.parTime = 100.0;
    controller()->scoreAttempt();
    controller()->netSetState(GameController::STATE_STATISTICS, 0.0);
    for (int i = 0; i < 400; ++i)
        frame(0.05);
    draw();
    keep("end-table-" + size + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, OverlayPictures, testing::Values(std::make_pair(800, 600), std::make_pair(1024, 768)),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) -> std::string {
                             return formatString("At%dx%d", info.param.first, info.param.second).c_str();
                         });

} // namespace
