// The view a designer has of a level while editing, in a real window with the data set and the
// shipped a1, at 800x600 and 1024x768:
// - the wheel turned out past the farthest zoom with the pointer near an edge of the window, and
//   in past the nearest, leaves the view where the last step that changed the zoom put it, with
//   the point under the pointer where it was;
// - a position typed into F3's "editorCamera" moves the view there;
// - "0" typed into the ground row of a grass strip of a1 keeps the strip, its ground and its
//   picture.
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
#include "game/editor/GUIProperty.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/world/GameController.h"
#include "object/LiveChildren.h"
#include "qel/Console.h"
#include "scene/EventManager.h"

namespace {

class EditorViewWindow : public editortest::EditorOnShippedLevel {
protected:
    CameraBlender* view() const { return controller()->contextGame->getBlender(); }
    V3 underPointer() const { return controller()->contextGame->mouseWorldPos; }
    // One notch of the wheel (negative in, positive out), then a frame in which the level's
    // screen finds what is under the pointer from where its camera now stands.
    void notch(float wheel) {
        input().mouseDelta = V3(0.0f, 0.0f, wheel);
        frame();
        input().mouseDelta = V3(0.0f, 0.0f, 0.0f);
        frame();
    }
    // The view over the level's pig, at the 1:1 distance of the 800x600 field of view.
    void viewOverThePig() {
        const V3 pig = controller()->findPig()->position;
        view()->jumpTo(pig.x, pig.y, -400.0f);
        editor()->editorCamera = view()->position;
        frame();
    }
    size_t stripCount() const {
        size_t n = 0;
        for ([[maybe_unused]] TerrainDeco* d : liveChildren<TerrainDeco>(controller()->objectList))
            ++n;
        return n;
    }
    // The last console line, or none.
    std::string lastLine() const {
        return qel->console->lines.empty() ? std::string() : std::string(qel->console->lines.back().c_str());
    }
};

TEST_P(EditorViewWindow, TheWheelPastEitherLimitLeavesTheViewWhereItIs) {
    if (IsSkipped() || HasFatalFailure())
        return;
    viewOverThePig();
    const DisplayInfo display = getDisplayInfo();
    // Out with the pointer near the window's lower right corner, then in with it over the pig,
    // wherever the farthest view shows it.
    const struct {
        const char* name;
        float wheel;
        float limit;
    } ways[] = {{"farthest", 120.0f, -6400.0f}, {"nearest", -120.0f, -25.0f}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        if (way.wheel > 0.0f)
            moveTo(V3(display.fovWidth - 12.0f, 15.0f, 0.0f)); // in the field of view, y up
        else
            moveTo(overLevel(controller()->findPig()->position));
        const V3 under = underPointer();
        // Up to the limit the point under the pointer stays there.
        for (int notches = 0; view()->position.z != way.limit; ++notches) {
            ASSERT_LT(notches, 10) << "the zoom does not reach its limit";
            notch(way.wheel);
            EXPECT_NEAR(underPointer().x, under.x, 0.05f * -view()->position.z / 400.0f + 0.01f);
            EXPECT_NEAR(underPointer().y, under.y, 0.05f * -view()->position.z / 400.0f + 0.01f);
        }
        draw();
        keep(name(std::string("view-") + way.name));
        // Five notches past the limit move nothing.
        const V3 atLimit = view()->position;
        for (int i = 0; i < 5; ++i)
            notch(way.wheel);
        EXPECT_EQ(view()->position, atLimit);
        EXPECT_EQ(editor()->editorCamera, atLimit);
        draw();
        keep(name(std::string("view-") + way.name + "-five-notches-past"));
    }
}

TEST_P(EditorViewWindow, APositionTypedIntoTheEditorsCameraMovesTheView) {
    if (IsSkipped() || HasFatalFailure())
        return;
    viewOverThePig();
    const V3 pig = controller()->findPig()->position;
    draw();
    const std::unique_ptr<MemoryImageFile> before = u3test::copyPicture(picture());
    type(key::DIK_F3);
    ASSERT_EQ(editor()->getEdited(), editor());
    GUIProperty* camera = row("editorCamera");
    ASSERT_NE(camera, nullptr);
    const V3 typed(std::round(pig.x) + 600.0f, std::round(pig.y) + 100.0f, -800.0f);
    const struct {
        const char* component;
        float value;
    } rows[] = {{"x", typed.x}, {"y", typed.y}, {"z", typed.z}};
    for (const auto& r : rows) {
        GUIProperty* component = row(camera, r.component);
        ASSERT_NE(component, nullptr) << r.component;
        moveTo(overSheet(centre(component)));
        click();
        typeText(std::to_string(static_cast<int>(r.value)));
        type(key::DIK_RETURN, 13);
        EXPECT_EQ(lastLine().rfind("Not set", 0), std::string::npos) << lastLine();
    }
    EXPECT_EQ(view()->position, typed);
    EXPECT_EQ(editor()->editorCamera, typed);
    draw();
    keep(name("view-typed"));
    EXPECT_GT(u3test::differingPixels(*before, picture()), 0) << "the view shows what it showed before";

    // A distance nearer than the nearest zoom is refused, and the view stays.
    moveTo(overSheet(centre(row(camera, "z"))));
    click();
    typeText("-10");
    type(key::DIK_RETURN, 13);
    EXPECT_EQ(lastLine().rfind("Not set: 'z'", 0), 0u) << lastLine();
    EXPECT_EQ(view()->position, typed);
}

// "0" typed into the row of a1's first grass strip that names its ground: the console says why
// not, and the strip stays, with its ground and its picture, also once the level is saved and
// opened again.
TEST_P(EditorViewWindow, ZeroTypedIntoAStripsGroundKeepsTheStrip) {
    if (IsSkipped() || HasFatalFailure())
        return;
    TerrainDeco* strip = nullptr;
    for (TerrainDeco* d : liveChildren<TerrainDeco>(controller()->objectList))
        if (!strip)
            strip = d;
    ASSERT_NE(strip, nullptr) << "a1 holds no strip";
    Terrain* ground = strip->pTerrain.get();
    ASSERT_NE(ground, nullptr);
    // The designer finds the strip where it lies along its ground (a strip is drawn centred on
    // the ground's sample below its own place) and points at it where no other object lies over
    // it.
    const float middle = ground->position.x + strip->position.x;
    float top = 0.0f;
    ground->getHeightAt(middle, &top, nullptr, nullptr);
    view()->jumpTo(middle, top, -400.0f);
    editor()->editorCamera = view()->position;
    frame();
    bool found = false;
    for (float dx = 0.0f; dx <= 240.0f && !found; dx = dx > 0.0f ? -dx : 20.0f - dx)
        for (const float dy : {4.0f, 10.0f, -6.0f, -30.0f}) {
            float height = 0.0f;
            ground->getHeightAt(middle + dx, &height, nullptr, nullptr);
            moveTo(overLevel(V3(middle + dx, height + dy, 0.0f)));
            if (qel->eventManager->pUnderMouse.get() == strip) {
                found = true;
                break;
            }
        }
    ASSERT_TRUE(found) << "the pointer finds the strip nowhere along its ground";
    click();
    ASSERT_EQ(editor()->getEdited(), strip);
    draw();
    keep(name("strip-selected"));
    const size_t strips = stripCount();

    GUIProperty* groundRow = row("pTerrain");
    ASSERT_NE(groundRow, nullptr);
    moveTo(overSheet(centre(groundRow)));
    click();
    typeText("0");
    type(key::DIK_RETURN, 13);
    EXPECT_EQ(lastLine().rfind("Not set: 'pTerrain'", 0), 0u) << lastLine();
    frame();
    frame();
    ASSERT_EQ(editor()->getEdited(), strip) << "the strip's sheet closed";
    EXPECT_FALSE(strip->pendingDelete);
    EXPECT_EQ(strip->pTerrain.get(), ground);
    EXPECT_EQ(stripCount(), strips);
    draw();
    keep(name("strip-ground-kept"));

    ASSERT_NO_FATAL_FAILURE(saveAndOpenAgain());
    EXPECT_EQ(stripCount(), strips);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditorViewWindow,
                         testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
