// The designer's reshapings in the game's window on a1, at 800x600 and 1024x768: a springboard
// placed under the pig, scaled with S and a drag and mirrored with Ctrl+F, and the grass strip by
// the pig, which the editor leaves on its ground whatever key is held over it. Each is drawn in
// play where and as the editor drew it: the strip's pairs as they were, the board at its scale
// while and after it throws the pig. Set U3_SCREENSHOT_DIR to keep the pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EditorWindowFixture.h"
#include "TestSupport.h"
#include "WorldTestHelpers.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/editor/Editor.h"
#include "game/editor/TestEnvironment.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/geometry/TerrainSkin.h"
#include "game/mechanisms/Springboard.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "qel/Console.h"
#include "scene/Camera.h"
#include "scene/EventManager.h"

namespace {

class ReshapedWindow : public editortest::EditorOnShippedLevel {
protected:
    void SetUp() override {
        EditorOnShippedLevel::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        frame();
    }
    // The view on the pig, as close as the designer looks at it.
    void lookAtThePig() {
        const V3 pig = controller()->findPig()->position;
        controller()->contextGame->getBlender()->jumpTo(pig.x + 60.0f, pig.y + 40.0f, -500.0f);
        frame();
    }
    // The level's turf, hanging from the ground's top line along the whole ground.
    TerrainDeco* turfAlongTheGround() const {
        for (BasicLink* node = controller()->objectList->firstChild; node; node = node->next) {
            auto* strip = dynamic_cast<TerrainDeco*>(static_cast<QelBase*>(node));
            if (strip && strip->skin() && (strip->skinFlags & TerrainDeco::FLAG_HANG) &&
                !(strip->skinFlags & (TerrainDeco::FLAG_FILL | TerrainDeco::FLAG_BOTTOM_LINE)))
                return strip;
        }
        return nullptr;
    }
    std::string saidSince(size_t from) const {
        std::string out;
        for (size_t i = from; i < qel->console->lines.size(); ++i)
            out += std::string(qel->console->lines[i].c_str()) + "\n";
        return out;
    }
    // With the pointer parked in the bottom left corner.
    void keepPictureAs(const std::string& what) {
        moveTo(V3(4.0f, 4.0f, 0.0f));
        draw();
        keep(name(what));
    }
};

TEST_P(ReshapedWindow, AStripAndASpringboardReshapedInTheEditorPlayAsTheEditorDrewThem) {
    lookAtThePig();
    const V3 pig = controller()->findPig()->position;
    const float boardX = pig.x + 30.0f;

    // A springboard from the class list, at the pig's feet.
    auto* board =
        dynamic_cast<Springboard*>(placeFromClassList("Springboard", V3(boardX, groundTop(boardX) + 12.0f, 0.0f)));
    ASSERT_NE(board, nullptr);
    keepPictureAs("board-placed");

    // Scaled with S by 1.6, then mirrored with Ctrl+F.
    dragWith(key::DIK_S, board->local2world(V3(10.0f, 10.0f, 0.0f)), board->local2world(V3(16.0f, 16.0f, 0.0f)));
    EXPECT_EQ(qel->eventManager->pFocus.get(), board);
    EXPECT_NEAR(board->scale.x, 1.6f, 0.05f);
    press(key::DIK_F, QelInput::MOD_CTRL);
    EXPECT_LT(board->scale.x, -1.5f);
    EXPECT_GT(board->scale.y, 1.5f);
    const V3 placed = board->scale;
    const int32_t boardId = board->objectUID;

    // The turf along the ground's top line, left of the pig, under every reshaping key.
    TerrainDeco* turf = turfAlongTheGround();
    ASSERT_NE(turf, nullptr);
    const int32_t turfId = turf->objectUID;
    const float x = pig.x - 150.0f;
    V3 onTurf;
    for (float below = 1.0f; below < 40.0f; below += 1.0f) {
        onTurf = V3(x, groundTop(x) - below, 0.0f);
        moveTo(overLevel(onTurf));
        if (qel->eventManager->pUnderMouse.get() == turf)
            break;
    }
    ASSERT_EQ(qel->eventManager->pUnderMouse.get(), turf);
    const size_t lines = qel->console->lines.size();
    const std::vector<V3> before = gametest::drawnPairs(turf);
    dragWith(key::DIK_R, onTurf, onTurf + V3(-30.0f, 30.0f, 0.0f));
    EXPECT_EQ(qel->eventManager->pFocus.get(), turf);
    dragWith(key::DIK_S, onTurf, onTurf + V3(-30.0f, -30.0f, 0.0f));
    press(key::DIK_F, QelInput::MOD_CTRL);
    press(key::DIK_G, QelInput::MOD_CTRL);
    for (const char* refused : {"Not turned: ", "Not scaled: ", "Not mirrored: "})
        EXPECT_NE(saidSince(lines).find(std::string(refused) + "a strip lies along its ground"), std::string::npos)
            << saidSince(lines);
    EXPECT_EQ(turf->scale, V3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(turf->rotation, V3(0.0f, 0.0f, 0.0f));
    // S nudged it down by one, its one meaning over a strip.
    const std::vector<V3> edited = gametest::drawnPairs(turf);
    EXPECT_LT(gametest::farthestApart(edited, before), 1.01f);
    keepPictureAs("edited");

    // Played: the strip's pairs where the editor drew them, the board as it was placed.
    press(key::DIK_GRAVE);
    ASSERT_FALSE(env->server->bEditing);
    auto* playedTurf = dynamic_cast<TerrainDeco*>(env->server->objectMap.at(turfId));
    ASSERT_NE(playedTurf, nullptr);
    EXPECT_LT(gametest::farthestApart(gametest::drawnPairs(playedTurf), edited), 0.01f);
    auto* playedBoard = dynamic_cast<Springboard*>(env->server->objectMap.at(boardId));
    ASSERT_NE(playedBoard, nullptr);
    // The board throws the pig from the start, and keeps its scale and mirroring while it wobbles
    // and at rest; the intro flies the view over the level meanwhile, then it follows the pig.
    int throws = 0;
    float wobbleLeft = 0.0f;
    for (int i = 0; i < 2000 && controller()->state < GameController::STATE_PLAYING; ++i) {
        frame(0.05);
        throws += playedBoard->cooldown > wobbleLeft;
        wobbleLeft = playedBoard->cooldown;
        EXPECT_EQ(playedBoard->scale.x, placed.x);
        EXPECT_EQ(playedBoard->board.scale, placed);
        if (playedBoard->cooldown == 0.0f) {
            EXPECT_EQ(playedBoard->scale, placed);
        }
    }
    ASSERT_EQ(controller()->state, GameController::STATE_PLAYING);
    EXPECT_GE(throws, 2);
    EXPECT_LT(gametest::farthestApart(gametest::drawnPairs(playedTurf), edited), 0.01f);
    for (int i = 0; i < 50; ++i) {
        frame(0.02);
        if (i % 10 == 0)
            keepPictureAs("played-" + std::to_string(i / 10));
    }
    qel->console->executeCommand("edit");
    frame();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReshapedWindow,
                         testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
