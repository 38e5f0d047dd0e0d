// A designer's round trip in a real window with the data set: open a level with the console
// command, move the pig, play it with the key left of 1 and come back, save, reload, and find
// the pig where it was put (the pictures go to U3_SCREENSHOT_DIR when it is set).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ClassRegistry.h"
#include "GameScreenTest.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "engine/FileManager.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/editor/Editor.h"
#include "game/editor/TestEnvironment.h"
#include "game/geometry/Terrain.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "menu/screens/ContextPost.h"
#include "qel/Console.h"

namespace {

namespace fs = std::filesystem;

class TestEnvironmentWindow : public u3test::GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        if (!openGameScreenAtDetail(1))
            return;
        // A new level with its pig and house set down on the ground, as "./levels/a1.lev".
        ASSERT_NO_FATAL_FAILURE(writeNewLevel([](GameController* c) { setPigAndHouseOnGround(c); }));
    }

    static GameController* controllerOf(TestEnvironment* env) {
        return static_cast<MyRootObject*>(env->server->root)->gameController;
    }
};

TEST_F(TestEnvironmentWindow, ADesignerEditsPlaysSavesAndReloadsALevel) {
    if (IsSkipped())
        return;
    const std::string original = u3test::readFile("levels/a1.lev");
    qel->bDebugLock = false;
    qel->console->executeCommand("edit a1");
    TestEnvironment* env = TestEnvironment::opened();
    ASSERT_NE(env, nullptr);
    frame();
    ASSERT_EQ(stack->top(), env);
    EXPECT_EQ(static_cast<Editor*>(controllerOf(env)->editor)->levelName, UString("a1"));

    for (int i = 0; i < 5; ++i)
        frame();
    draw();
    std::unique_ptr<MemoryImageFile> unedited = u3test::copyPicture(picture());

    // The edit: the pig moves right, as the editor's drag moves it.
    A99Object* pig = controllerOf(env)->findPig();
    const V3 moved(pig->position.x + 120.0f, pig->position.y, pig->position.z);
    pig->setPosition(moved);
    pig->onEdited();
    for (int i = 0; i < 5; ++i)
        frame();
    draw();
    keep("testenv-1-edited.png");
    std::unique_ptr<MemoryImageFile> edited = u3test::copyPicture(picture());
    EXPECT_GT(u3test::differingPixels(*unedited, *edited), 0);

    press(key::DIK_GRAVE);
    ASSERT_FALSE(env->server->bEditing);
    for (int i = 0; i < 60; ++i)
        frame();
    draw();
    keep("testenv-2-playing.png");
    EXPECT_NEAR(controllerOf(env)->findPig()->position.x, moved.x, 60.0f);

    press(key::DIK_GRAVE);
    ASSERT_TRUE(env->server->bEditing);
    EXPECT_EQ(controllerOf(env)->findPig()->position.x, moved.x);
    EXPECT_EQ(controllerOf(env)->findPig()->position.y, moved.y);

    press(key::DIK_S, QelInput::MOD_CTRL_ALT);
    EXPECT_TRUE(u3test::readFile("levels/a1.lev") != original);
    ASSERT_TRUE(fs::is_directory("levels/backups"));
    int backups = 0;
    for (const auto& entry : fs::directory_iterator("levels/backups")) {
        EXPECT_EQ(entry.path().filename().string().rfind("a1.lev.", 0), 0u);
        EXPECT_TRUE(u3test::readFile(entry.path().string()) == original);
        ++backups;
    }
    EXPECT_EQ(backups, 1);

    MyServer* before = env->server;
    press(key::DIK_L, QelInput::MOD_CTRL_ALT);
    ASSERT_NE(env->server, before);
    EXPECT_TRUE(env->server->bEditing);
    EXPECT_EQ(controllerOf(env)->findPig()->position.x, moved.x);
    EXPECT_EQ(controllerOf(env)->findPig()->position.y, moved.y);
    for (int i = 0; i < 5; ++i)
        frame();
    draw();
    keep("testenv-3-reloaded.png");
    // The reloaded level looks as it did when it was edited.
    EXPECT_EQ(u3test::differingPixels(*edited, picture()), 0);

    // "edit" again closes it.
    qel->console->executeCommand("edit");
    frame();
    EXPECT_EQ(TestEnvironment::opened(), nullptr);
    EXPECT_NE(stack->top(), env);
}

} // namespace
