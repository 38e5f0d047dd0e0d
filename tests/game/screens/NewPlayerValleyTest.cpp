// A new player's way into the game, on the real screens: the game's main menu over its menu
// layers, the data set and the built levels archive mounted, a fresh profile in a temporary user
// folder. The player presses Start, is welcomed on the valley map, presses PLAY on the first
// level and plays it through (the scripted player pressing its route, every frame on the fake clock at
// a fixed step); the won level closes and the map records it, then unlocks and selects the
// second level. Pictures of the welcome and of the won map go to U3_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ClassRegistry.h"
#include "GameScreenTest.h"
#include "PlayFirstLevel.h"
#include "Route.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "app/LevelStats.h"
#include "app/PlayerProfile.h"
#include "audio/Sound.h"
#include "engine/FileManager.h"
#include "engine/DisplayInfo.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/screens/ContextLevelManager.h"
#include "game/screens/ContextValley.h"
#include "game/screens/Messenger.h"
#include "game/screens/MyContextMain.h"
#include "game/screens/ValleyMarker.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/RadialFader.h"
#include "menu/items/MenuButton.h"
#include "menu/screens/ContextPost.h"
#include "net/NetRole.h"
#include "object/BasicLink.h"
#include "scene/Camera.h"

namespace {

// The bound of game time from PLAY to the level screen's close: the fade, the level's intro and
// title, play within three times a1's par time, the result, the statistics and the fade-out.
constexpr double LEVEL_TIME_BOUND = 2.0 + 15.0 + 180.0 + 20.0;
// After the level screen has closed: a second before the run is recorded, three more before
// the next level is unlocked.
constexpr double ENDED_DELAY = 1.0;
constexpr double UNLOCK_DELAY = 3.0;

constexpr unsigned VALLEY_SEED = 4711;

class NewPlayerValley : public u3test::GameScreenTest, public ::testing::WithParamInterface<u3test::WindowSize> {
protected:
    void SetUp() override {
        graphicsSettings = formatString("screenWidth=%d\nscreenHeight=%d\n", width(), height());
        GameScreenTest::SetUp();
        openGameScreen();
        if (IsSkipped() || HasFatalFailure())
            return;
        qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
        // The menu layers behind and over the screens, as start-up makes them.
        makeMenuLayers();
        // The level's gameplay seed comes from the C library's generator: the same run every time.
        srand(VALLEY_SEED);
        ProfileData& profiles = global->profileData;
        ASSERT_GE(profiles.addProfile("Newcomer"), 0);
    }

    int width() const { return GetParam().width; }
    int height() const { return GetParam().height; }
    std::string name(const char* what) const { return formatString("%s-%dx%d.png", what, width(), height()); }

    void step() {
        frame(levelgen::FRAME_STEP);
        gameTime += levelgen::FRAME_STEP;
    }
    // Steps until the condition holds or the game time has run on by the bound; whether it holds.
    template <class Condition>
    bool stepUntil(double bound, Condition condition) {
        const double until = gameTime + bound;
        while (!condition()) {
            if (gameTime >= until)
                return false;
            step();
        }
        return true;
    }
    void stepFor(double seconds) {
        const double until = gameTime + seconds - levelgen::FRAME_STEP / 2;
        while (gameTime < until)
            step();
    }
    // Half the view in world units: the view keeps its size whatever the window's.
    static float halfViewWidth() { return static_cast<float>(static_cast<int>(getDisplayInfo().fovWidth) / 2); }
    static float halfViewHeight() { return static_cast<float>(static_cast<int>(getDisplayInfo().fovHeight) / 2); }
    // Places the mouse at a point of the default view (origin at the centre, y up); the input
    // keeps the mouse in the view's units from its bottom-left corner.
    void mouseAt(float x, float y) { qel->input->mousePos = V3(halfViewWidth() + x, halfViewHeight() + y, 0.0f); }
    // A left click at such a point, with the button down for one frame.
    void clickAt(float x, float y) {
        mouseAt(x, y);
        qel->input->mouseButtons[0] = 1;
        step();
        qel->input->mouseButtons[0] = 0;
    }
    bool played(const char* soundName) {
        Sound* sound = static_cast<Sound*>(qel->resourceManager->find(soundName, true));
        const bool was = sound->lastPlayTime != -1000.0;
        sound->lastPlayTime = -1000.0;
        return was;
    }
    PlayerProfile& player() { return global->profileData.profiles[global->profileData.currentProfile]; }

    double gameTime = 0.0;
};

// The welcome's message among the map's overlay.
Messenger* welcomeOf(ContextValley* valley) {
    for (BasicLink* l = valley->overlay->firstChild; l; l = l->next)
        if (Messenger* m = dynamic_cast<Messenger*>(l))
            return m;
    return nullptr;
}

TEST_P(NewPlayerValley, StartWelcomesThenTheFirstLevelWonUnlocksAndSelectsTheSecond) {
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_EQ(player().currentLevel, 0);
    ASSERT_FALSE(player().levels[0].bCompleted);
    ASSERT_TRUE(player().levels[0].bUnlocked);
    ASSERT_FALSE(player().levels[1].bUnlocked);

    MyContextMain* menu = new MyContextMain();
    stack->push(menu);
    step();
    step();
    ASSERT_EQ(stack->top(), menu);

    // Start: the real button, clicked where it stands.
    clickAt(menu->startButton->position.x, menu->startButton->position.y);
    step();
    ContextValley* valley = dynamic_cast<ContextValley*>(stack->top());
    ASSERT_NE(valley, nullptr) << "Start did not open the valley map";

    // A new player is welcomed: no browsing, no PLAY, and the welcome on show.
    EXPECT_EQ(valley->state, ContextValley::STATE_WELCOME);
    EXPECT_TRUE(valley->buttonPlay->bHidden);
    ASSERT_NE(welcomeOf(valley), nullptr);
    const double welcomedAt = gameTime;
    EXPECT_EQ(welcomeOf(valley)->getShownText(), qelText(Language::WELCOME));
    draw();
    std::unique_ptr<MemoryImageFile> before = u3test::copyPicture(picture());
    // Its letters come one after another; two seconds on they all stand in the view's middle,
    // and nothing else of the map has changed.
    stepFor(2.0);
    EXPECT_EQ(valley->state, ContextValley::STATE_WELCOME);
    draw();
    keep(name("new-player-welcome"));
    const u3test::PixelBox text = u3test::differenceBox(*before, picture());
    ASSERT_FALSE(text.empty()) << "the welcome draws nothing";
    EXPECT_NEAR((text.left + text.right) / 2, width() / 2, 40);
    EXPECT_GT(text.right - text.left, 200);
    EXPECT_GT(text.top, height() / 2 - 150);
    EXPECT_LT(text.bottom, height() / 2 + 50);

    // Then browsing at the first level, the dashed line not yet started.
    ASSERT_TRUE(stepUntil(5.0, [&] { return valley->state == ContextValley::STATE_BROWSE; }));
    EXPECT_NEAR(gameTime - welcomedAt, 4.0, 2 * levelgen::FRAME_STEP);
    EXPECT_EQ(player().currentLevel, 0);
    EXPECT_EQ(valley->lineLength.value, 0.0f);
    step();
    EXPECT_FALSE(valley->buttonPlay->bHidden);

    // PLAY: the map fades out and pushes the level screen of a1.
    clickAt(valley->buttonPlay->position.x, valley->buttonPlay->position.y);
    // The mouse leaves the buttons and markers for the rest of the way.
    mouseAt(0.0f, halfViewHeight() - 20.0f);
    ASSERT_TRUE(stepUntil(2.0, [&] { return valley->levelManager != nullptr; })) << "PLAY did not start a level";
    ContextLevelManager* level = valley->levelManager;
    // The game's own level screen, loading a1 from the levels archive.
    EXPECT_TRUE(typeid(*level) == typeid(ContextLevelManager));
    ASSERT_NE(level->server, nullptr);
    step();
    EXPECT_EQ(stack->top(), level);
    EXPECT_EQ(valley->state, ContextValley::STATE_WAIT);
    MyRootObject* world = static_cast<MyRootObject*>(level->server->root);
    GameController* c = world->gameController;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(GameController::levelNumber(), 0);
    const int applesNeeded = c->applesNeeded;

    // a1 played through by the script until the level screen leaves the stack; the map deletes
    // it once it has read the result, so the level is read only while the map still holds it.
    // The route's frames last exactly the route's step, as the route tool played them (the
    // millisecond clock would make them 16 and 17 ms, and the world steps of another length).
    u3test::FirstLevelScript script;
    exactFrames = true;
    std::vector<int> statesSeen;
    int32_t result = ROLE_RUNNING;
    int applesGot = 0;
    const double playFrom = gameTime;
    while (valley->levelManager && stack->top() == valley->levelManager && gameTime - playFrom < LEVEL_TIME_BOUND) {
        script.steer(*world, levelgen::FRAME_STEP);
        step();
        if (statesSeen.empty() || statesSeen.back() != c->state)
            statesSeen.push_back(c->state);
        result = level->getResult();
        applesGot = c->levelStats.applesGot;
    }
    ASSERT_LT(gameTime - playFrom, LEVEL_TIME_BOUND)
        << "the level did not end; the script was in phase " << script.phase << " with " << applesGot << " of "
        << applesNeeded << " apples";
    const double levelClosedAt = gameTime;
    EXPECT_EQ(stack->top(), valley);
    EXPECT_EQ(result, ROLE_LEVELFINISHED);
    EXPECT_GE(applesGot, applesNeeded);
    // Won, its statistics shown and closed by the player's Use.
    EXPECT_EQ(script.phase, u3test::FirstLevelScript::DONE);
    EXPECT_NE(std::find(statesSeen.begin(), statesSeen.end(), GameController::STATE_RESULT), statesSeen.end());
    EXPECT_NE(std::find(statesSeen.begin(), statesSeen.end(), GameController::STATE_STATISTICS), statesSeen.end());
    EXPECT_EQ(statesSeen.back(), GameController::STATE_FINISHED);
    EXPECT_GE(script.usePresses, 1);

    // Back on the map: a second later the run is recorded and the first level completed, the
    // second still locked and unselected.
    played("saveProgress");
    ASSERT_TRUE(stepUntil(2.0, [&] { return valley->state == ContextValley::STATE_ENDED; }))
        << "the map is in state " << valley->state;
    EXPECT_NEAR(gameTime - levelClosedAt, ENDED_DELAY, 2 * levelgen::FRAME_STEP);
    EXPECT_EQ(valley->levelManager, nullptr);
    EXPECT_TRUE(player().levels[0].bCompleted);
    EXPECT_EQ(player().levels[0].attempts, 1);
    EXPECT_GE(player().levels[0].applesGot, applesNeeded);
    EXPECT_GT(player().levels[0].timePlayed, 0.0);
    EXPECT_FALSE(player().levels[1].bUnlocked);
    EXPECT_EQ(player().currentLevel, 0);
    EXPECT_FALSE(played("saveProgress"));

    // After the unlock pause the second level is unlocked and selected, with its sound, and the
    // map browses again with PLAY for it.
    ASSERT_TRUE(stepUntil(UNLOCK_DELAY + 1.0, [&] { return valley->state == ContextValley::STATE_BROWSE; }))
        << "the map is in state " << valley->state;
    EXPECT_NEAR(gameTime - levelClosedAt, ENDED_DELAY + UNLOCK_DELAY, 2 * levelgen::FRAME_STEP);
    EXPECT_TRUE(player().levels[1].bUnlocked);
    EXPECT_EQ(player().currentLevel, 1);
    EXPECT_TRUE(played("saveProgress"));
    EXPECT_FALSE(player().levels[2].bUnlocked);
    EXPECT_EQ(stack->top(), valley) << "a dialog came up after the second level's unlock";

    // Let the dashed line and the iris settle, then the won map as the player sees it.
    ASSERT_TRUE(stepUntil(
        5.0, [&] { return valley->lineLength.t >= 1.0f && ContextManager::ofApplication()->fader->current <= 0.0f; }));
    EXPECT_FALSE(valley->buttonPlay->bHidden);
    EXPECT_FLOAT_EQ(valley->lineLength.value, valley->getMarker(1)->pathLength);
    const float w2 = halfViewWidth();
    // The view scrolls to the second level as far as the picture's edge lets it.
    EXPECT_NEAR(valley->pCamera->position.x, std::clamp(valley->getMarker(1)->position.x, -w2, w2), 1.0f);
    draw();
    keep(name("new-player-a2-selected"));

    // The map still takes the player back to the main menu.
    qel->input->keys[key::DIK_ESCAPE] = 1;
    step();
    qel->input->keys[key::DIK_ESCAPE] = 0;
    step();
    EXPECT_EQ(stack->top(), menu);
}

INSTANTIATE_TEST_SUITE_P(Sizes, NewPlayerValley,
                         ::testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
