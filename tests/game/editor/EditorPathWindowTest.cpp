// A designer's path through the editor in a real window with the data set, by mouse and keys
// only: point at the pig and read its sheet, drag a springboard, type its force, switch the
// hulls and trigger areas on from the editor's own sheet, and place a new apple from the class
// list at the mouse. The pictures go to U3_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EditorWindowFixture.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/ContextBlender.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/editor/Editor.h"
#include "game/editor/GUIProperty.h"
#include "game/editor/GUIPropertyBool.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/GUIPropertyEditable.h"
#include "game/editor/TestEnvironment.h"
#include "game/geometry/Terrain.h"
#include "game/mechanisms/Springboard.h"
#include "game/pig/Apple.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "net/NetRole.h"
#include "object/PropertyRPCBase.h"
#include "game/editor/GUIPropertyRPC.h"
#include "menu/items/GUIthemeStandard.h"
#include "menu/screens/ContextPost.h"
#include "object/Property.h"
#include "qel/Console.h"
#include "scene/Camera.h"

namespace {

class EditorPathWindow : public editortest::EditorWindowTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        if (!openWindow())
            return;
        // The pig stands left of the middle, the house out of the way on the right.
        ASSERT_NO_FATAL_FAILURE(writeNewLevel([](GameController* c) { setPigAndHouseOnGround(c, -150.0f, 250.0f); }));
        ASSERT_NO_FATAL_FAILURE(openEditor());
    }

    static void apples(QelBase* at, std::vector<Apple*>& out) {
        for (BasicLink* node = at->firstChild; node; node = node->next) {
            QelBase* o = static_cast<QelBase*>(node);
            if (auto* apple = dynamic_cast<Apple*>(o))
                out.push_back(apple);
            apples(o, out);
        }
    }
    std::vector<Apple*> apples() {
        std::vector<Apple*> out;
        apples(controller(), out);
        return out;
    }
};

TEST_F(EditorPathWindow, ADesignerEditsALevelByMouseAndKeys) {
    if (IsSkipped())
        return;
    ASSERT_TRUE(env->server->bEditing);
    GameController* GC = controller();
    // A springboard right of the pig, and the overlays off, as a designer may have left them.
    auto* board = new Springboard();
    NetRole* role = NetRole::current();
    NetRole::setCurrent(env->server);
    env->server->registerObject(board, 0);
    board->sendConstruct();
    GC->objectList->netAdd(board);
    NetRole::setCurrent(role);
    Terrain* terrain = nullptr;
    for (BasicLink* child = GC->objectList->firstChild; child && !terrain; child = child->next)
        terrain = dynamic_cast<Terrain*>(static_cast<QelBase*>(child));
    ASSERT_NE(terrain, nullptr);
    float top = 0.0f;
    terrain->getHeightAt(40.0f, &top, nullptr, nullptr);
    board->setPosition(V3(40.0f, top + 20.0f, 0.0f));
    board->onEdited();
    editor()->bShowHulls = false;
    editor()->bShowTriggerAreas = false;
    for (int i = 0; i < 3; ++i)
        frame();

    // Point at the pig: its sheet appears, with its class at the top and its position in it.
    A99Object* pig = GC->findPig();
    moveTo(overLevel(pig->position));
    click();
    ASSERT_EQ(editor()->getEdited(), pig);
    ASSERT_NE(editor()->sheetRoot->firstChild, nullptr);
    EXPECT_NE(row("position"), nullptr);
    EXPECT_EQ(row("force"), nullptr);

    // Drag the springboard 40 pixels right and 20 up.
    const V3 from = board->position;
    moveTo(overLevel(from));
    input().mouseButtons[0] = 1;
    frame();
    ASSERT_EQ(editor()->getEdited(), board);
    const V3 grabbed = input().mousePos;
    moveTo(grabbed + V3(40.0f, 20.0f, 0.0f));
    input().mouseButtons[0] = 0;
    frame();
    const V3 perPixel = overLevel(V3(1.0f, 1.0f, 0.0f)) - overLevel(V3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(board->position.x, from.x + 40.0f / perPixel.x, 0.5f);
    EXPECT_NEAR(board->position.y, from.y + 20.0f / perPixel.y, 0.5f);
    EXPECT_EQ(editor()->getEdited(), board);

    // Type its force into the sheet's row: click the row, type 2000 and Enter.
    GUIProperty* force = row("force");
    ASSERT_NE(force, nullptr);
    moveTo(overSheet(centre(force)));
    click();
    ASSERT_TRUE(static_cast<GUIPropertyEditable*>(force)->bEditing);
    typeText("2000");
    EXPECT_EQ(board->force, 1024.0f) << "a value is taken only when it is committed";
    type(key::DIK_RETURN, 13);
    EXPECT_EQ(board->force, 2000.0f);
    EXPECT_EQ(editor()->getEdited(), board);
    draw();
    keep("editor-path-1-springboard-sheet.png");
    std::unique_ptr<MemoryImageFile> withoutOverlays = u3test::copyPicture(picture());

    // The editor's own sheet (F3): click the hull and area switches on.
    type(key::DIK_F3);
    ASSERT_EQ(editor()->getEdited(), editor());
    for (const char* name : {"bShowHulls", "bShowTriggerAreas"}) {
        GUIProperty* toggle = row(name);
        ASSERT_NE(toggle, nullptr) << name;
        moveTo(overSheet(centre(toggle)));
        click();
    }
    EXPECT_TRUE(editor()->bShowHulls);
    EXPECT_TRUE(editor()->bShowTriggerAreas);
    frame();
    draw();
    keep("editor-path-2-overlays.png");
    // The overlays are drawn over the level: the picture changes around the springboard.
    const V3 boardOnScreen = overLevel(board->position);
    const u3test::PixelBox changed = u3test::differenceBox(*withoutOverlays, picture());
    ASSERT_FALSE(changed.empty());
    // The pointer's y counts up from the window's bottom row.
    const int bx = static_cast<int>(boardOnScreen.x), by = 599 - static_cast<int>(boardOnScreen.y);
    EXPECT_LE(changed.left, bx);
    EXPECT_GE(changed.right, bx);
    EXPECT_LE(changed.top, by);
    EXPECT_GE(changed.bottom, by);

    // F1 lists the classes; pick the apple's entry, go to a spot of the level and place one.
    const std::vector<Apple*> before = apples();
    type(key::DIK_F1);
    // Classes are listed under their names in the code, not under their fixed identities.
    GUIProperty* entry = row("Apple");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(dynamic_cast<GUIPropertyClass*>(entry), nullptr);
    moveTo(overSheet(centre(entry)));
    click();
    // The entry opens on its properties; its constructor call is the row that places it.
    GUIProperty* construct = constructorRow(entry);
    ASSERT_NE(construct, nullptr);
    moveTo(overSheet(centre(construct)));
    click();
    const V3 spot(-40.7f, 120.3f, 0.0f);
    moveTo(overLevel(spot));
    const V3 mouse = GC->contextGame->mouseWorldPos;
    type(key::DIK_X, 0, QelInput::MOD_CTRL);
    std::vector<Apple*> after = apples();
    ASSERT_EQ(after.size(), before.size() + 1);
    const Apple* placed = nullptr;
    for (Apple* apple : after)
        if (std::find(before.begin(), before.end(), apple) == before.end())
            placed = apple;
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->position.x, std::trunc(mouse.x));
    EXPECT_EQ(placed->position.y, std::trunc(mouse.y));
    draw();
    keep("editor-path-3-class-list.png");
}

} // namespace
