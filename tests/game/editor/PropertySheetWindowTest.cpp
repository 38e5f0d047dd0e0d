// What a designer types into the property sheet, clicks and sees there, in a real window with the
// data set and the shipped a1, at 800x600 and 1024x768:
// - F1, a click on the Terrain entry, which unfolds on its constructor call, a click on the call's
//   "_segments" row and "12" typed. The open box with the typed text is drawn whole: nothing of
//   the sheet is drawn over it, and the text lies inside it;
// - a pointer row set with Ctrl+G and emptied with "0", and a list row that may not be emptied;
// - switch rows, which show whether they are on or off.
// The pictures go to U3_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "EditorWindowFixture.h"
#include "engine/DisplayInfo.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/editor/Editor.h"
#include "game/editor/GUIPropertyEditable.h"
#include "game/editor/TestEnvironment.h"
#include "game/pig/Apple.h"
#include "game/screens/TriggerHint.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "menu/items/GUIeditbox.h"
#include "object/LiveChildren.h"
#include "qel/Console.h"
#include "render/Renderable.h"
#include "scene/EventManager.h"

namespace {

class SheetWindow : public editortest::EditorOnShippedLevel {
protected:
    // The window pixels that a rectangle of the editor's sheet covers, its edges inclusive.
    u3test::PixelBox onWindow(V3 topLeft, V3 bottomRight) const {
        const V3 a = windowPixel(overSheet(topLeft)), b = windowPixel(overSheet(bottomRight));
        u3test::PixelBox box;
        box.left = static_cast<int>(a.x);
        box.right = static_cast<int>(b.x) - 1;
        box.top = static_cast<int>(a.y) + 1;
        box.bottom = static_cast<int>(b.y);
        return box;
    }
};

TEST_P(SheetWindow, TheTypedNumberIsDrawnWholeInItsOpenBox) {
    if (IsSkipped() || HasFatalFailure())
        return;
    type(key::DIK_F1);
    GUIProperty* entry = row("Terrain");
    ASSERT_NE(entry, nullptr);
    moveTo(overSheet(centre(entry)));
    click();
    // The entry unfolds on its constructor call, which shows its arguments.
    GUIProperty* construct = constructorRow(entry);
    ASSERT_NE(construct, nullptr);
    auto* segments = dynamic_cast<GUIPropertyEditable*>(row(construct, "_segments"));
    ASSERT_NE(segments, nullptr);
    moveTo(overSheet(centre(segments)));
    click();
    ASSERT_TRUE(segments->bEditing);
    // The pointer to the box's lower right corner, out of the way of the text; leaving the box
    // would end the editing.
    GUIeditbox* box = segments->editBox;
    const float halfWidth = box->width / 2.0f, halfHeight = box->height / 2.0f;
    moveTo(overSheet(box->local2world(V3(halfWidth - 6.0f, -halfHeight + 3.0f, 0.0f))));
    ASSERT_TRUE(segments->bEditing);

    draw();
    std::unique_ptr<MemoryImageFile> empty = u3test::copyPicture(picture());
    typeText("12");
    ASSERT_EQ(segments->editBox->text, "12");
    draw();
    keep(name("sheet-typed"));
    std::unique_ptr<MemoryImageFile> typed = u3test::copyPicture(picture());

    const u3test::PixelBox boxOnWindow = onWindow(box->local2world(V3(-halfWidth, halfHeight, 0.0f)),
                                                  box->local2world(V3(halfWidth, -halfHeight, 0.0f)));
    ASSERT_FALSE(boxOnWindow.empty());

    // The typed text is drawn, and all of it inside the box.
    const u3test::PixelBox text = u3test::differenceBox(*empty, *typed);
    ASSERT_FALSE(text.empty()) << "the typed text is drawn nowhere";
    EXPECT_GE(text.left, boxOnWindow.left);
    EXPECT_LE(text.right, boxOnWindow.right);
    EXPECT_GE(text.top, boxOnWindow.top);
    EXPECT_LE(text.bottom, boxOnWindow.bottom);
    // Glyphs of the medium font at least a few pixels tall, not a sliver.
    EXPECT_GE(text.bottom - text.top + 1, 5);

    // Nothing of the sheet is drawn over the box: without the rows that follow it the box's
    // pixels are the same.
    for (QelBase* o = segments; o && o != editor()->sheetRoot; o = o->parentObject())
        for (BasicLink* node = o->next; node; node = node->next)
            if (auto* later = dynamic_cast<Renderable*>(static_cast<QelBase*>(node)))
                later->bHidden = true;
    draw();
    // The box's outermost unit of pixels is shared with the rows around it, whose edges are drawn
    // smoothed into it.
    const int edge = static_cast<int>(std::ceil(static_cast<float>(picture().width) / getDisplayInfo().fovWidth));
    u3test::PixelBox inside = boxOnWindow;
    inside.left += edge;
    inside.top += edge;
    inside.right -= edge;
    inside.bottom -= edge;
    EXPECT_EQ(u3test::differingPixels(*typed, picture(), inside), 0) << "a row is drawn over the open box";

    // Return takes the number.
    type(key::DIK_RETURN, 13);
    EXPECT_FALSE(segments->bEditing);
    EXPECT_EQ(segments->getProperty()->value2string(), "12");
}

// A pointer row, set with Ctrl+G over an object of the level, is emptied by "0" typed and Return:
// it shows NULL and stays empty once the level is saved and opened again. A row that may not be
// empty (a level's list) given "0" says why not and keeps its list.
TEST_P(SheetWindow, ZeroTypedEmptiesAPointerRowThatMayBeEmpty) {
    if (IsSkipped() || HasFatalFailure())
        return;
    // The hint nearest the pig, in view, selected with a click.
    const V3 pig = controller()->findPig()->position;
    TriggerHint* hint = nullptr;
    for (const auto& [id, object] : env->server->objectMap)
        if (auto* h = dynamic_cast<TriggerHint*>(object);
            h && (!hint || (h->position - pig).length() < (hint->position - pig).length()))
            hint = h;
    ASSERT_NE(hint, nullptr) << "a1 holds no hint";
    controller()->contextGame->getBlender()->jumpTo(hint->position.x, hint->position.y, -800.0f);
    frame();
    moveTo(overLevel(hint->position));
    click();
    ASSERT_EQ(editor()->getEdited(), hint) << "a click on the hint selects it";
    const V3 at = hint->position;

    // Its originator row takes what lies under the pointer below the hint with Ctrl+G.
    moveTo(overSheet(centre(row("originator"))));
    click();
    moveTo(overLevel(hint->position - V3(0.0f, 150.0f, 0.0f)));
    QelBase* under = qel->eventManager->pUnderMouse.get();
    ASSERT_TRUE(under && IS_KIND_OF(under, A99Object)) << "no level object under the pointer";
    press(key::DIK_G, QelInput::MOD_CTRL);
    ASSERT_EQ(hint->originator.get(), under);

    moveTo(overSheet(centre(row("originator"))));
    click();
    typeText("0");
    type(key::DIK_RETURN, 13);
    EXPECT_EQ(row("originator")->getProperty()->value2string(), "NULL");
    EXPECT_EQ(hint->originator.get(), nullptr);
    draw();
    keep(name("sheet-pointer-emptied"));

    ASSERT_NO_FATAL_FAILURE(saveAndOpenAgain());
    TriggerHint* readBack = nullptr;
    for (const auto& [id, object] : env->server->objectMap)
        if (auto* h = dynamic_cast<TriggerHint*>(object); h && h->position == at)
            readBack = h;
    ASSERT_NE(readBack, nullptr) << "the hint is not in the level read back";
    EXPECT_EQ(readBack->originator.get(), nullptr);

    // The level's own sheet: its house list may not be emptied.
    type(key::DIK_F2);
    QelBase* const houses = controller()->houseList;
    const size_t lines = qel->console->lines.size();
    moveTo(overSheet(centre(row("houseList"))));
    click();
    typeText("0");
    type(key::DIK_RETURN, 13);
    EXPECT_EQ(controller()->houseList, houses);
    ASSERT_GT(qel->console->lines.size(), lines);
    EXPECT_EQ(std::string(qel->console->lines.back().c_str()).rfind("Not set: 'houseList'", 0), 0u)
        << qel->console->lines.back().c_str();
}

INSTANTIATE_TEST_SUITE_P(Sizes, SheetWindow,
                         testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

// A switch row shows its value as a mark of the medium font, one for on and one for off. Each
// switch is clicked three times, over, back and over again; its row, and only the row's own
// rectangle, is compared: the two values draw two different pictures, and a value that comes
// again draws the same picture. The pictures of each value are kept.
class SheetSwitchWindow : public SheetWindow {
protected:
    void switchOverAndBack(const std::string& switchName) {
        SCOPED_TRACE(switchName);
        GUIProperty* toggle = row(switchName);
        ASSERT_NE(toggle, nullptr);
        const UString off(1, char(13)), on(1, char(14));
        const bool startsOn = toggle->getProperty()->value2string() == on;
        const float halfWidth = toggle->width / 2.0f, halfHeight = toggle->height / 2.0f;
        const u3test::PixelBox rowOnWindow = onWindow(toggle->local2world(V3(-halfWidth, halfHeight, 0.0f)),
                                                      toggle->local2world(V3(halfWidth, -halfHeight, 0.0f)));
        ASSERT_FALSE(rowOnWindow.empty());
        moveTo(overSheet(centre(toggle)));
        std::unique_ptr<MemoryImageFile> pictures[3];
        for (int i = 0; i < 3; ++i) {
            click();
            ASSERT_EQ(row(switchName), toggle) << "the sheet was built anew";
            const bool isOn = startsOn == (i % 2 == 1);
            ASSERT_EQ(toggle->getProperty()->value2string(), isOn ? on : off);
            draw();
            if (i < 2)
                keep(name("sheet-" + switchName + (isOn ? "-on" : "-off")));
            pictures[i] = u3test::copyPicture(picture());
        }
        EXPECT_GT(u3test::differingPixels(*pictures[0], *pictures[1], rowOnWindow), 0)
            << "the row looks the same on and off";
        EXPECT_EQ(u3test::differingPixels(*pictures[0], *pictures[2], rowOnWindow), 0)
            << "the row looks different at the same value";
        click(); // as it was
    }
};

// F3's view switches. (The trigger areas' switch is left out: on a1 a trigger area's ring passes
// behind its row, which would tell on from off without the marks.)
TEST_P(SheetSwitchWindow, TheEditorsViewSwitchesShowOnAndOff) {
    if (IsSkipped() || HasFatalFailure())
        return;
    type(key::DIK_F3);
    for (const char* switchName : {"bShowHulls", "bShowBezierPaths"})
        switchOverAndBack(switchName);
}

// An object's switches, which change nothing else that is drawn: the apple in the middle of the
// view is made undeletable, and its row shows it.
TEST_P(SheetSwitchWindow, AnObjectsUndeletableSwitchShowsOnAndOff) {
    if (IsSkipped() || HasFatalFailure())
        return;
    const DisplayInfo display = getDisplayInfo();
    const V3 middle(display.fovWidth / 2.0f, display.fovHeight / 2.0f, 0.0f);
    Apple* apple = nullptr;
    for (Apple* a : liveChildren<Apple>(controller()->appleList))
        if (!apple || (overLevel(a->position) - middle).length() < (overLevel(apple->position) - middle).length())
            apple = a;
    ASSERT_NE(apple, nullptr);
    moveTo(overLevel(apple->position));
    click();
    ASSERT_EQ(editor()->getEdited(), apple);
    GUIProperty* undeletable = row("bUndeletable");
    ASSERT_NE(undeletable, nullptr);
    EXPECT_EQ(undeletable->getProperty()->value2string(), UString(1, char(13)));
    for (const char* switchName : {"bUndeletable", "bUnduplicatable"})
        switchOverAndBack(switchName);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SheetSwitchWindow,
                         testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
