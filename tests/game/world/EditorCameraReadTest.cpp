// The editor's camera as a level file holds it, in a1 saved with Ctrl+Alt+S and opened again with
// Ctrl+Alt+L: one that is not finite, or at a distance the wheel does not reach, opens with the
// view on the level. A distance outside the wheel's limits is at the nearer limit, one that is no
// number where a new level's view starts (half the display's width away); a position that is not
// finite is on the pig, or, in a level without one, where a new level's view starts (0, 0). A
// camera on the level opens as it was saved.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DesignerLevel.h"
#include "engine/DisplayInfo.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/editor/Editor.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "object/Event.h"

namespace {

std::string cameraText(const V3& v) { return ::testing::PrintToString(std::vector<float>{v.x, v.y, v.z}); }

class EditorCameraRead : public gametest::DesignerLevel {
protected:
    // The camera written into the level file, which is then opened again.
    void saveWithCameraAndOpen(const V3& camera) {
        levelEditor()->editorCamera = camera;
        const size_t lines = consoleLines().size();
        press(key::DIK_S, QelInput::MOD_CTRL_ALT);
        const MyServer* saved = env->server;
        press(key::DIK_L, QelInput::MOD_CTRL_ALT);
        ASSERT_NE(env->server, saved) << "the saved level was not opened again:\n" << said(lines);
        ASSERT_TRUE(env->server->bEditing);
    }
    V3 view() const { return level()->contextGame->getBlender()->position; }
};

TEST_F(EditorCameraRead, ACameraThatIsNotOnTheLevelOpensWithTheViewOnIt) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    const V3 pig = level()->findPig()->position;
    const float start = -static_cast<float>(static_cast<int>(getDisplayInfo().fovWidth) / 2);
    const struct {
        V3 saved;
        V3 opened;
    } cases[] = {
        {{100.0f, 200.0f, -800.0f}, {100.0f, 200.0f, -800.0f}},
        {{100.0f, 200.0f, -1e6f}, {100.0f, 200.0f, -6400.0f}},
        {{100.0f, 200.0f, -inf}, {100.0f, 200.0f, -6400.0f}},
        {{100.0f, 200.0f, -10.0f}, {100.0f, 200.0f, -25.0f}},
        {{100.0f, 200.0f, inf}, {100.0f, 200.0f, -25.0f}},
        {{100.0f, 200.0f, nan}, {100.0f, 200.0f, start}},
        {{nan, 200.0f, -800.0f}, {pig.x, pig.y, -800.0f}},
        {{100.0f, -inf, -800.0f}, {pig.x, pig.y, -800.0f}},
        {{nan, nan, nan}, {pig.x, pig.y, start}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("saved at " + cameraText(c.saved) + ", to open at " + cameraText(c.opened));
        ASSERT_NO_FATAL_FAILURE(saveWithCameraAndOpen(c.saved));
        EXPECT_EQ(levelEditor()->editorCamera, c.opened) << cameraText(levelEditor()->editorCamera);
        EXPECT_EQ(view(), c.opened) << cameraText(view());
    }

    // Without a pig, a position that is not finite is where a new level's view starts.
    A99Object* placed = level()->findPig();
    placed->bUndeletable = false;
    send(placed, EVENT_FOCUS_GAINED);
    ASSERT_TRUE(pressKey(placed, key::DIK_DELETE));
    step(FRAME);
    ASSERT_EQ(level()->pigIfAny(), nullptr);
    ASSERT_NO_FATAL_FAILURE(saveWithCameraAndOpen(V3(inf, 200.0f, -800.0f)));
    ASSERT_EQ(level()->pigIfAny(), nullptr);
    EXPECT_EQ(view(), V3(0.0f, 0.0f, -800.0f)) << cameraText(view());
}

} // namespace
