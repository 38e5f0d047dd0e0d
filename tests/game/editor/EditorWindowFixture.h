#pragma once
// The level editor in a real window with the data set, used as a designer uses it: the pointer
// moved over the level or the editor's sheet, clicks, keys with their characters. The test
// writes "./levels/a1.lev" (writeNewLevel, or writeShippedLevel) and opens it with openEditor(),
// which opens the debug lock and gives the console "edit a1".
#include <string>

#include "DataSetPictures.h"
#include "GameScreenTest.h"
#include "engine/V3.h"

class Editor;
class EditorObject;
class GUIProperty;
class QelBase;
class QelInput;
class TestEnvironment;

namespace editortest {

class EditorWindowTest : public u3test::GameScreenTest {
protected:
    // The game's window at the size its graphics settings give (800x600 by default), the game's
    // classes and the data set registered (with the levels archive when asked), the detail level
    // 1 and the standard theme in which the sheet is drawn; false when the test was skipped or
    // failed, and the caller returns.
    bool openWindow(bool withLevelsArchive = false);
    // The shipped level of that name as the designer's "./levels/a1.lev" (kept in shippedLevel).
    void writeShippedLevel(const char* name = "a1");
    // The test environment on "./levels/a1.lev", in edit mode, on top of the stack.
    void openEditor();
    void TearDown() override;

    GameController* controller() const;
    Editor* editor() const;
    QelInput& input() const;

    // Moves the pointer to a window point in one frame, as a mouse would: the position changes
    // and the frame sees the move.
    void moveTo(V3 screen);
    // The pointer position over a point of the level, and over a point of the editor's sheet.
    V3 overLevel(V3 world) const;
    V3 overSheet(V3 world) const;
    // The window pixel (x from the left, y from the top row) that holds a pointer position.
    V3 windowPixel(V3 screen) const;
    // The window pixels within reach of a point of the level.
    u3test::PixelBox around(V3 world, int reach) const;
    // The left button goes down in one frame and up in the next, where the pointer is.
    void click();
    // The object the class list's row of the class places at a point of the level (F1, then
    // Ctrl+X on the row, as the event manager runs it: with the level's role current), one frame
    // later; null, with a failure, when the list has no such row.
    EditorObject* placeFromClassList(const std::string& className, V3 at);
    // The pointer held down over a point of the level and dragged to another in four steps with
    // the key held.
    void dragWith(int key, V3 from, V3 to);
    // A key goes down in one frame, typing its character, and is let go in the next.
    void type(int key, char c = 0, int modifiers = 0);
    // Types a text of digits, the minus sign and the point, key by key.
    void typeText(const std::string& text);
    // Ctrl+Alt+S saves the level and Ctrl+Alt+L opens it again; a fatal failure when it did not
    // open again.
    void saveAndOpenAgain();
    // What the console said from its line number from on, a line each.
    std::string saidSince(size_t from) const;

    // The top of the level's ground at x.
    float groundTop(float x) const;

    // The sheet's row showing the property of that name (depth first), or none.
    GUIProperty* row(const std::string& name) const;
    static GUIProperty* row(QelBase* at, const std::string& name);
    // The first row inside a row that shows a constructor call.
    static GUIProperty* constructorRow(QelBase* at);
    // Where a row's centre is, in the editor's world.
    static V3 centre(GUIProperty* r);

    TestEnvironment* env = nullptr;
    std::string shippedLevel;
};

// The editor on the shipped a1 in a window of the test's size (800x600, 1024x768).
class EditorOnShippedLevel : public EditorWindowTest, public testing::WithParamInterface<u3test::WindowSize> {
protected:
    void SetUp() override;
    // A picture's file name with the window's size: "what-800x600.png".
    std::string name(const std::string& what) const;
};

} // namespace editortest
