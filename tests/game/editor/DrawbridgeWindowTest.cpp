// A drawbridge in the game's window on a1, at 800x600 and 1024x768: placed from the class list
// high above the ground beside the pig, scaled to 1.6 with S and a drag and turned upside down
// with Ctrl+G. In the editor, and in play with its deck raised and then lowered, its chain hangs
// from the hook of its standing part, which hangs below the hinge, to the deck's end, and the
// whole of it is drawn below the hinge, as the mirror image of a bridge as it comes. Set
// U3_SCREENSHOT_DIR to keep the pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "DataSetPictures.h"
#include "EditorWindowFixture.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/editor/TestEnvironment.h"
#include "game/mechanisms/Drawbridge.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "game/world/RenderProxy.h"
#include "net/NetRole.h"
#include "qel/Console.h"
#include "render/Skin.h"
#include "scene/EventManager.h"

namespace {

class DrawbridgeWindow : public editortest::EditorOnShippedLevel {
protected:
    void SetUp() override {
        EditorOnShippedLevel::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        frame();
    }
    // The view on the bridge from far enough to take in all of it.
    void lookAt(Drawbridge* bridge) {
        controller()->contextGame->getBlender()->jumpTo(bridge->position.x + 100.0f, bridge->position.y - 250.0f,
                                                        -900.0f);
        frame();
    }
    // The chain's ends, where its picture begins and ends along its length.
    static std::pair<V3, V3> chainEnds(Drawbridge* bridge) {
        const Skin* skin = bridge->chain.pSkin;
        const float half = skin->width * 0.5f;
        return {transformPoint(skin->origin + V3(-half, 0.0f, 0.0f), bridge->chain.xform),
                transformPoint(skin->origin + V3(half, 0.0f, 0.0f), bridge->chain.xform)};
    }
    // The standing part's hook, (22, 327) from the hinge as the bridge comes, scaled and turned
    // upside down with it.
    static V3 hookOf(Drawbridge* bridge) {
        return bridge->position + V3(bridge->scale.x * 22.0f, bridge->scale.y * 327.0f, 0.0f);
    }
    static V3 deckEndOf(Drawbridge* bridge) {
        return bridge->local2world(V3(Drawbridge::DECK_END_X, Drawbridge::DECK_END_Y, 0.0f));
    }
    // The chain hangs from the hook to the deck's end.
    static void expectChainOnItsHook(Drawbridge* bridge) {
        const auto [hookEnd, deckEnd] = chainEnds(bridge);
        const V3 hook = hookOf(bridge);
        EXPECT_NEAR(hookEnd.x, hook.x, 0.05f);
        EXPECT_NEAR(hookEnd.y, hook.y, 0.05f);
        const V3 end = deckEndOf(bridge);
        EXPECT_NEAR(deckEnd.x, end.x, 0.05f);
        EXPECT_NEAR(deckEnd.y, end.y, 0.05f);
    }
    // Kept as a picture with the pointer parked in the bottom left corner. The chain's pixels, those
    // that change when it is hidden, run from the window pixel of the standing part's hook to that
    // of the deck's end, give or take the chain's thickness.
    void keepPictureAs(Drawbridge* bridge, const std::string& what) {
        SCOPED_TRACE(what);
        moveTo(V3(4.0f, 4.0f, 0.0f));
        bridge->chain.bHidden = true;
        draw();
        const std::unique_ptr<MemoryImageFile> withoutChain = u3test::copyPicture(picture());
        bridge->chain.bHidden = false;
        draw();
        keep(name(what));
        const u3test::PixelBox chain = u3test::differenceBox(*withoutChain, picture());
        ASSERT_FALSE(chain.empty()) << "no chain is drawn";
        const V3 hook = windowPixel(overLevel(hookOf(bridge)));
        const V3 end = windowPixel(overLevel(deckEndOf(bridge)));
        const int margin = 12;
        EXPECT_NEAR(chain.left, std::min(hook.x, end.x), margin);
        EXPECT_NEAR(chain.right, std::max(hook.x, end.x), margin);
        EXPECT_NEAR(chain.top, std::min(hook.y, end.y), margin);
        EXPECT_NEAR(chain.bottom, std::max(hook.y, end.y), margin);
    }
};

TEST_P(DrawbridgeWindow, ScaledAndTurnedUpsideDownItHangsItsChainFromItsHookInTheEditorAndInPlay) {
    const V3 pig = controller()->findPig()->position;
    const float x = pig.x + 320.0f;
    const V3 at(x, groundTop(x) + 620.0f, 0.0f);

    // From the class list, high above the ground.
    auto* bridge = dynamic_cast<Drawbridge*>(placeFromClassList("Drawbridge", at));
    ASSERT_NE(bridge, nullptr);
    lookAt(bridge);

    // Scaled with S by 1.6 from a point of the deck, then turned upside down with Ctrl+G.
    dragWith(key::DIK_S, bridge->local2world(V3(60.0f, 10.0f, 0.0f)), bridge->local2world(V3(96.0f, 16.0f, 0.0f)));
    EXPECT_EQ(qel->eventManager->pFocus.get(), bridge);
    press(key::DIK_G, QelInput::MOD_CTRL);
    ASSERT_NEAR(bridge->scale.x, 1.6f, 1e-3f);
    ASSERT_NEAR(bridge->scale.y, -1.6f, 1e-3f);
    expectChainOnItsHook(bridge);
    const int32_t id = bridge->objectUID;
    const V3 placed = bridge->scale;
    keepPictureAs(bridge, "drawbridge-edited");

    // Played: the deck is raised at once, swinging down from the hinge as the mirror image of a
    // bridge as it comes; then lowered.
    press(key::DIK_GRAVE);
    ASSERT_FALSE(env->server->bEditing);
    // The intro flies the view over the level first.
    for (int i = 0; i < 2000 && controller()->state < GameController::STATE_PLAYING; ++i)
        frame(0.05);
    ASSERT_EQ(controller()->state, GameController::STATE_PLAYING);
    auto* played = dynamic_cast<Drawbridge*>(env->server->objectMap.at(id));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->scale, placed);
    lookAt(played);
    EXPECT_NEAR(played->rotation.z, -played->raisedAngle, 1e-5f);
    expectChainOnItsHook(played);
    keepPictureAs(played, "drawbridge-raised");
    NetRole::setCurrent(env->server);
    played->onSwitch();
    NetRole::setCurrent(nullptr);
    for (int i = 0; i < 60; ++i)
        frame(0.02);
    EXPECT_EQ(played->progress, 1.0f);
    lookAt(played);
    expectChainOnItsHook(played);
    keepPictureAs(played, "drawbridge-lowered");
    qel->console->executeCommand("edit");
    frame();
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawbridgeWindow,
                         testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
