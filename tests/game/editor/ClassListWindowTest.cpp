// A designer's round trip with objects fresh from the class list, in a real window with the data
// set and the shipped a1: with the debug lock open, "edit a1", F1, Ctrl+X on the Waterfall,
// Terrain and TerrainDeco rows beside the pig, Ctrl+V on each, play with the key left of 1 and
// come back, Ctrl+Alt+S, Ctrl+Alt+L: the level opens again with all six, and the game runs on
// (the pictures go to U3_SCREENSHOT_DIR when it is set).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameScreenTest.h"
#include "TestSupport.h"
#include "app/LevelTable.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/editor/Editor.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/TestEnvironment.h"
#include "game/world/EditorObject.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/items/GUIthemeStandard.h"
#include "object/PropertyClass.h"
#include "qel/Console.h"
#include "scene/EventManager.h"

namespace {

class ClassListWindow : public u3test::GameScreenTest, public testing::WithParamInterface<u3test::WindowSize> {
protected:
    void SetUp() override {
        graphicsSettings = formatString("screenWidth=%d\nscreenHeight=%d\n", GetParam().width, GetParam().height);
        GameScreenTest::SetUp();
        if (!openGameScreenAtDetail(1, true))
            return;
        // The editor's property sheet is drawn in the standard theme, which start-up makes.
        global->themeStandard = std::make_shared<GUIthemeStandard>();
        MemoryFile shipped(levelNumberToFile(levelNameToNumber("a1")));
        std::filesystem::create_directories("levels");
        u3test::writeFile("levels/a1.lev", std::string(reinterpret_cast<const char*>(shipped.data), shipped.size));
    }

    // The key with its modifiers, sent to the object as the event manager sends it to the one
    // the designer has clicked.
    void pressOn(QelBase* target, int key, int modifiers) {
        qel->eventManager->setFocus(target);
        press(key, modifiers);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    std::string name(const char* what) const {
        return formatString("%s-%dx%d.png", what, GetParam().width, GetParam().height);
    }

    TestEnvironment* env() const { return TestEnvironment::opened(); }
    GameController* level() const { return static_cast<MyRootObject*>(env()->server->root)->gameController; }
    Editor* editor() const { return static_cast<Editor*>(level()->editor); }
    int countOf(const char* className) const {
        int n = 0;
        for (const auto& [id, object] : env()->server->objectMap)
            n += object->getRuntimeClass()->typeName == className;
        return n;
    }
    GUIPropertyClass* row(const char* className) const { return findRow(editor()->sheetRoot, className); }
    static GUIPropertyClass* findRow(QelBase* at, const char* className) {
        if (auto* r = dynamic_cast<GUIPropertyClass*>(at); r && r->getProperty()->name == className)
            return r;
        for (BasicLink* node = at->firstChild; node; node = node->next)
            if (GUIPropertyClass* r = findRow(static_cast<QelBase*>(node), className))
                return r;
        return nullptr;
    }
    // The console's lines that say something went wrong.
    std::vector<std::string> complaints() const {
        std::vector<std::string> out;
        for (const UString& said : qel->console->lines) {
            const std::string line = said.c_str();
            if (line.find("refused") != std::string::npos || line.find("Could not") != std::string::npos)
                out.push_back(line);
        }
        return out;
    }
};

TEST_P(ClassListWindow, FreshObjectsArePlayedSavedAndOpenedAgain) {
    if (IsSkipped() || HasFatalFailure())
        return;
    qel->bDebugLock = false;
    qel->console->executeCommand("edit a1");
    ASSERT_NE(env(), nullptr);
    frames(5);

    // The editor's view beside the pig; the mouse in the middle of the window.
    const V3 pig = level()->findPig()->position;
    level()->contextGame->getBlender()->jumpTo(pig.x + 150.0f, pig.y + 60.0f, -800.0f);
    qel->input->mousePos = V3(GetParam().width / 2.0f, GetParam().height / 2.0f, 0.0f);

    const char* const classes[] = {"Waterfall", "Terrain", "TerrainDeco"};
    for (const char* c : classes) {
        SCOPED_TRACE(c);
        // The list afresh: the copy took the sheet.
        press(key::DIK_F1);
        GUIPropertyClass* entry = row(c);
        ASSERT_NE(entry, nullptr);
        auto* placed = static_cast<EditorObject*>(static_cast<PropertyClass*>(entry->getProperty())->pInstance);
        ASSERT_NE(placed, nullptr);
        const int before = countOf(c);
        pressOn(entry, key::DIK_X, QelInput::MOD_CTRL);
        ASSERT_EQ(countOf(c), before + 1);
        pressOn(placed, key::DIK_V, QelInput::MOD_CTRL);
        EXPECT_EQ(countOf(c), before + 2);
    }
    frames(5);
    draw();
    keep(name("classlist-1-placed"));

    press(key::DIK_GRAVE);
    ASSERT_FALSE(env()->server->bEditing);
    frames(100);
    draw();
    keep(name("classlist-2-playing"));
    press(key::DIK_GRAVE);
    ASSERT_TRUE(env()->server->bEditing);

    press(key::DIK_S, QelInput::MOD_CTRL_ALT);
    MyServer* saved = env()->server;
    press(key::DIK_L, QelInput::MOD_CTRL_ALT);
    ASSERT_NE(env()->server, saved) << "the level did not open again";
    EXPECT_TRUE(env()->server->bEditing);
    std::vector<int> counts;
    for (const char* c : classes)
        counts.push_back(countOf(c));
    frames(5);
    draw();
    keep(name("classlist-3-reopened"));

    // Played once more from the reopened level.
    press(key::DIK_GRAVE);
    ASSERT_FALSE(env()->server->bEditing);
    frames(100);
    press(key::DIK_GRAVE);
    for (size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(countOf(classes[i]), counts[i]) << classes[i];
    EXPECT_EQ(complaints(), std::vector<std::string>{});
    qel->console->executeCommand("edit");
    frame();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClassListWindow,
                         testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
