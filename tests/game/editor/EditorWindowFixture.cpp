/*
 * Drives the level editor the way a designer's hands would: helpers write pointer, button and key
 * state into the game's input, run a frame so the editor sees it, then clear it again. The window
 * opens first, then a level is written to disk, and openEditor loads it and sets env. The
 * accessors for the controller and editor go through env, so they need an opened editor. World
 * points become pointer positions through the level's camera or the editor's own, and sheet rows
 * are found by walking the editor's tree of rows.
 */
#include "EditorWindowFixture.h"

#include <filesystem>
#include <memory>

#include "TestSupport.h"
#include "app/LevelTable.h"
#include "engine/DisplayInfo.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/ContextBlender.h"
#include "game/editor/Editor.h"
#include "game/editor/GUIProperty.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/GUIPropertyRPC.h"
#include "game/editor/TestEnvironment.h"
#include "game/geometry/Terrain.h"
#include "game/world/EditorObject.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "menu/items/GUIthemeStandard.h"
#include "net/NetRole.h"
#include "object/Property.h"
#include "qel/Console.h"
#include "scene/Camera.h"

namespace editortest {

bool EditorWindowTest::openWindow(bool withLevelsArchive) {
    if (!openGameScreenAtDetail(1, withLevelsArchive))
        return false;
    // The sheet's rows draw with the standard theme, which the game's start-up makes.
    if (!global->themeStandard)
        global->themeStandard = std::make_shared<GUIthemeStandard>();
    return true;
}

// The name picks which shipped level is read, but the copy lands in levels/a1.lev whatever it is,
// because openEditor edits "a1".
void EditorWindowTest::writeShippedLevel(const char* name) {
    const MemoryFile shipped(levelNumberToFile(levelNameToNumber(name)));
    shippedLevel.assign(reinterpret_cast<const char*>(shipped.data), shipped.size);
    std::filesystem::create_directories("levels");
    u3test::writeFile("levels/a1.lev", shippedLevel);
}

// A failed assertion returns from this function alone, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
void EditorWindowTest::openEditor() {
    qel->bDebugLock = false;
    qel->console->executeCommand("edit a1");
    env = TestEnvironment::opened();
    ASSERT_NE(env, nullptr);
    frame();
    ASSERT_EQ(stack->top(), env);
    ASSERT_TRUE(env->server->bEditing);
}

// A test that stops inside a click or drag leaves the button down, so it is released before the
// base class tears down. qel can be null here.
void EditorWindowTest::TearDown() {
    if (QelInput* in = qel ? qel->input : nullptr) {
        in->mouseButtons[0] = 0;
        in->mouseDelta = V3(0.0f, 0.0f, 0.0f);
    }
    GameScreenTest::TearDown();
}

// Looked up afresh on each call, since opening the level again replaces the server; don't keep the
// result across saveAndOpenAgain.
GameController* EditorWindowTest::controller() const {
    return static_cast<MyRootObject*>(env->server->root)->gameController;
}

Editor* EditorWindowTest::editor() const { return static_cast<Editor*>(controller()->editor); }

QelInput& EditorWindowTest::input() const { return *qel->input; }

void EditorWindowTest::moveTo(V3 screen) {
    // The delta must be taken before mousePos is overwritten, or it would come out as zero.
    input().mouseDelta = screen - input().mousePos;
    input().mousePos = screen;
    frame();
    input().mouseDelta = V3(0.0f, 0.0f, 0.0f);
}

// The result holds for where the camera stands now; after the view moves, ask again.
V3 EditorWindowTest::overLevel(V3 world) const {
    return controller()->contextGame->pCamera->worldToScreen(world.x, world.y, 0.0f);
}

V3 EditorWindowTest::overSheet(V3 world) const { return editor()->pCamera->worldToScreen(world.x, world.y, 0.0f); }

V3 EditorWindowTest::windowPixel(V3 screen) const {
    // The pointer counts in the field of view, its y up from the window's bottom row.
    const DisplayInfo d = getDisplayInfo();
    // For a 1024x768 window over an 800x600 field, (400, 15) gives x = 512 and y = 768 - 1 - 19 =
    // 748, the 19.2 being cut to 19.
    const int x = static_cast<int>(screen.x * static_cast<float>(d.screenWidth) / d.fovWidth);
    const int y = d.screenHeight - 1 - static_cast<int>(screen.y * static_cast<float>(d.screenHeight) / d.fovHeight);
    return V3(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

// The reach is in window pixels, not world units, and the box is not clipped at the window's
// edges.
u3test::PixelBox EditorWindowTest::around(V3 world, int reach) const {
    const V3 at = windowPixel(overLevel(world));
    u3test::PixelBox box;
    box.left = static_cast<int>(at.x) - reach;
    box.right = static_cast<int>(at.x) + reach;
    box.top = static_cast<int>(at.y) - reach;
    box.bottom = static_cast<int>(at.y) + reach;
    return box;
}

EditorObject* EditorWindowTest::placeFromClassList(const std::string& className, V3 at) {
    press(key::DIK_F1);
    auto* entry = dynamic_cast<GUIPropertyClass*>(row(className));
    if (!entry) {
        ADD_FAILURE() << "the class list has no row for " << className;
        return nullptr;
    }
    // Set by hand in place of a pointer move, so no frame may run between here and placeInstance:
    // a frame can work it out again from the pointer.
    controller()->contextGame->mouseWorldPos = at;
    NetRole::setCurrent(env->server);
    auto* placed = dynamic_cast<EditorObject*>(entry->placeInstance());
    // The role goes back to null, not to its former value, so a caller must not rely on a role of
    // its own.
    NetRole::setCurrent(nullptr);
    frame();
    return placed;
}

// The button goes down a frame before the key, at the start point. The way is then covered in
// quarters: from x = 0 to x = 8 the pointer stops at 2, 4, 6 and 8.
void EditorWindowTest::dragWith(int key, V3 from, V3 to) {
    moveTo(overLevel(from));
    input().mouseButtons[0] = 1;
    frame();
    input().keys[key] = 1;
    frame();
    for (int i = 1; i <= 4; ++i)
        moveTo(overLevel(from + (to - from) * (static_cast<float>(i) / 4.0f)));
    input().keys[key] = 0;
    input().mouseButtons[0] = 0;
    frame();
}

void EditorWindowTest::click() {
    input().mouseButtons[0] = 1;
    frame();
    input().mouseButtons[0] = 0;
    frame();
}

// With c zero the key is held but nothing counts as typed. The closing frame with the key up makes
// the second 0 of "600" a new stroke.
void EditorWindowTest::type(int key, char c, int modifiers) {
    input().keys[key] = 1;
    input().typedKey = c ? key : 0;
    input().typedChar = c;
    input().modifiers = modifiers;
    frame();
    input().keys[key] = 0;
    input().typedKey = 0;
    input().typedChar = 0;
    input().modifiers = QelInput::MOD_NONE;
    frame();
}

void EditorWindowTest::typeText(const std::string& text) {
    for (const char c : text) {
        int key = 0;
        // Relies on the codes for 1 to 9 being consecutive: '7' gives DIK_1 + 6. Zero needs its
        // own case because its code does not come before that of 1.
        if (c == '0')
            key = key::DIK_0;
        else if (c >= '1' && c <= '9')
            key = key::DIK_1 + (c - '1');
        else if (c == '-')
            key = key::DIK_MINUS;
        else if (c == '.')
            key = key::DIK_PERIOD;
        ASSERT_NE(key, 0) << "no key types '" << c << "'";
        type(key, c);
    }
}

std::string EditorWindowTest::saidSince(size_t from) const {
    std::string out;
    for (size_t i = from; i < qel->console->lines.size(); ++i)
        out += std::string(qel->console->lines[i].c_str()) + "\n";
    return out;
}

void EditorWindowTest::saveAndOpenAgain() {
    press(key::DIK_S, QelInput::MOD_CTRL_ALT);
    // Kept for comparing addresses and not to be dereferenced after the reload.
    const MyServer* saved = env->server;
    press(key::DIK_L, QelInput::MOD_CTRL_ALT);
    ASSERT_NE(env->server, saved) << "the level did not open again";
}

// Takes the first terrain that has segments, even if x lies beyond it.
float EditorWindowTest::groundTop(float x) const {
    for (BasicLink* node = controller()->objectList->firstChild; node; node = node->next)
        if (auto* t = dynamic_cast<Terrain*>(static_cast<QelBase*>(node)); t && t->segments > 0) {
            float top = 0.0f;
            t->getHeightAt(x, &top, nullptr, nullptr);
            return top;
        }
    ADD_FAILURE() << "the level has no ground";
    return 0.0f;
}

GUIProperty* EditorWindowTest::row(const std::string& name) const { return row(editor()->sheetRoot, name); }

// Searches depth first, a row before its children, so the first match in sheet order wins. For a
// name such as "x" that several rows may share, start from the parent row.
GUIProperty* EditorWindowTest::row(QelBase* at, const std::string& name) {
    for (BasicLink* node = at->firstChild; node; node = node->next) {
        auto* r = dynamic_cast<GUIProperty*>(static_cast<QelBase*>(node));
        if (!r)
            continue;
        if (r->getProperty() && std::string(r->getProperty()->name.c_str()) == name)
            return r;
        if (GUIProperty* inner = row(r, name))
            return inner;
    }
    return nullptr;
}

// Unlike row, this descends through nodes of every kind, not just property rows.
GUIProperty* EditorWindowTest::constructorRow(QelBase* at) {
    for (BasicLink* node = at->firstChild; node; node = node->next) {
        QelBase* o = static_cast<QelBase*>(node);
        auto* r = dynamic_cast<GUIPropertyRPC*>(o);
        if (r && r->getProperty() && (r->getProperty()->flags & PROP_CONSTRUCTOR))
            return r;
        if (GUIProperty* inner = constructorRow(o))
            return inner;
    }
    return nullptr;
}

// The point is in the sheet's world, so it goes through overSheet before moveTo.
V3 EditorWindowTest::centre(GUIProperty* r) { return r->local2world(V3(0.0f, 0.0f, 0.0f)); }

void EditorOnShippedLevel::SetUp() {
    graphicsSettings = formatString("screenWidth=%d\nscreenHeight=%d\n", GetParam().width, GetParam().height);
    GameScreenTest::SetUp();
    // env is still unset on this return, so each test checks for a skip or fatal failure before
    // using the editor.
    if (!openWindow(true))
        return;
    writeShippedLevel();
    ASSERT_NO_FATAL_FAILURE(openEditor());
}

// "view-typed" at 800x600 becomes "view-typed-800x600.png", which keeps the pictures of the two
// sizes apart.
std::string EditorOnShippedLevel::name(const std::string& what) const {
    return formatString("%s-%dx%d.png", what.c_str(), GetParam().width, GetParam().height);
}

} // namespace editortest
