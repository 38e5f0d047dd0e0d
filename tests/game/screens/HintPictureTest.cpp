// A hint panel, a speech bubble and the level map over a level in play, in a real window (the
// pictures go to U3_SCREENSHOT_DIR when it is set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "ClassRegistry.h"
#include "Manifest.h"
#include "GameScreenTest.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "app/ResourceImage.h"
#include "engine/FileManager.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/screens/ContextLevelManager.h"
#include "game/screens/OverlayHint.h"
#include "game/screens/OverlayMiniMap.h"
#include "game/screens/SpeechBubble.h"
#include "game/screens/TriggerHint.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "menu/screens/ContextPost.h"
#include "net/NetConnection.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

class HintPictures : public u3test::GameScreenTest {
protected:
    // The engine at 800 x 600 with the data set's pictures, sounds and fonts, the first level's
    // map from the levels archive, and a new level as "./levels/a1.lev".
    void start() {
        graphicsSettings = "screenWidth=800\nscreenHeight=600\n";
        openGameScreen();
        if (IsSkipped() || HasFatalFailure())
            return;
        manifest::Manifest list;
        std::string error;
        ASSERT_TRUE(manifest::read(std::string(U3_SOURCE_DIR) + "/data/manifest.txt", list, error)) << error;
        qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
        for (const manifest::Item& item : list.items) {
            if (item.name == "minimapBackground" || item.name == "minimapIcons")
                addTexture(item.file, item.flags, item.name);
            else if (item.name == "minimap00") {
                auto* map = new ResourceImage(new MemoryImageFile(item.file, false));
                global->rootObject->add(map);
                qel->resourceManager->addResource(item.name, map);
            }
        }
        qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat");
        global->hst.detail = 1;
        global->hst.bTutorial = 1;
        global->hst.keys[2 * HSTblock::CONTROL_FIRE] = key::DIK_SPACE;
        global->hst.keys[2 * HSTblock::CONTROL_MAP] = key::DIK_M;

        // A new level's pig stands below the default area's bottom edge, where it would faint
        // at once; the area reaches further down here.
        ASSERT_NO_FATAL_FAILURE(writeNewLevel([](GameController* made) { made->playingArea.bottom = -1000.0f; }));
    }

    void TearDown() override {
        deleteLevelScreen(level);
        GameScreenTest::TearDown();
    }

    // The level played up to its playing state.
    GameController* play() {
        below = new u3test::RecordingScreen(log, "map");
        below->bDeleteWhenClosed = true;
        stack->push(below);
        frame();
        qel->fileManager->bForceDisk = true;
        level = new ContextLevelManager(0);
        qel->fileManager->bForceDisk = false;
        stack->push(level);
        frame();
        GameController* c = static_cast<MyRootObject*>(level->server->root)->gameController;
        for (int i = 0; i < 400 && c->state != GameController::STATE_PLAYING; ++i)
            frame(0.05);
        for (int i = 0; i < 10; ++i)
            frame(0.05);
        return c;
    }

    Context* overlay() { return static_cast<MyRootObject*>(level->server->root)->getOverlay(); }

    void press(int key) {
        qel->input->keys[key] = 1;
        frame(0.05);
        qel->input->keys[key] = 0;
        frame(0.05);
        frame(0.05);
    }

    // A hint of the new level, at the pig, as the level's role makes it.
    TriggerHint* addHint(GameController* c, const char* title, const char* text, bool bubble) {
        NetRole* saved = NetRole::current();
        NetRole::setCurrent(level->server);
        auto* hint = new TriggerHint();
        level->server->registerObject(hint, 0);
        c->objectList->netAdd(hint);
        hint->local_construct();
        hint->hintTitleID = title;
        hint->hintTextID = text;
        hint->bSpeechBubble = bubble;
        hint->triggerRadius = 200.0f;
        hint->setPosition(c->findPig()->position);
        NetRole::setCurrent(saved);
        return hint;
    }

    u3test::ScreenLog log;
    u3test::RecordingScreen* below = nullptr;
    ContextLevelManager* level = nullptr;
};

TEST_F(HintPictures, AHintPanelABubbleAndTheMapOverALevelInPlay) {
    start();
    if (IsSkipped() || HasFatalFailure())
        return;
    GameController* c = play();
    ASSERT_EQ(c->state, GameController::STATE_PLAYING);
    ASSERT_EQ(c->findPig()->state, 1);
    draw();
    std::unique_ptr<MemoryImageFile> plain = u3test::copyPicture(picture());

    // The panel: the game stops beneath it, and Use closes it.
    addHint(c, "HINTVALLEYBONUSTITLE", "HINTREDEFINECONTROLS", false);
    frame(0.05);
    ASSERT_NE(overlay(), nullptr);
    ASSERT_TRUE(IS_KIND_OF(overlay(), OverlayHint));
    draw();
    keep("hint-panel.png");
    EXPECT_GT(u3test::differingPixels(*plain, picture()), 20000);
    press(key::DIK_SPACE);
    ASSERT_EQ(overlay(), nullptr);

    // A bubble beside the pig.
    addHint(c, "", "HINTSWITCH", true);
    frame(0.05);
    frame(0.05);
    ASSERT_NE(c->speechBubbleList->firstChild, nullptr);
    draw();
    keep("speech-bubble.png");
    EXPECT_GT(u3test::differingPixels(*plain, picture()), 500);

    // The map, revealed where the camera has looked.
    press(key::DIK_M);
    ASSERT_NE(overlay(), nullptr);
    ASSERT_TRUE(IS_KIND_OF(overlay(), OverlayMiniMap));
    draw();
    keep("minimap.png");
    EXPECT_GT(u3test::differingPixels(*plain, picture()), 20000);
    press(key::DIK_M);
    EXPECT_EQ(overlay(), nullptr);
}

} // namespace
