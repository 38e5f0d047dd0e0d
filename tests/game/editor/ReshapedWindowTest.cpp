// The designer's reshapings in the game's window, at 800x600 and 1024x768. On a1: a springboard
// placed under the pig, scaled with S and a drag and mirrored with Ctrl+F, and the grass strip by
// the pig, which the editor leaves on its ground whatever key is held over it. Each is drawn in
// play where and as the editor drew it: the strip's pairs as they were, the board at its scale
// while and after it throws the pig. On d2: its bear and creatures placed from the class list,
// which the editor scales, mirrors or turns only where play keeps it. Set U3_SCREENSHOT_DIR to
// keep the pictures for a look.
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
#include "game/world/EditorObject.h"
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
    // With the pointer parked in the bottom left corner.
    void keepPictureAs(const std::string& what) {
        moveTo(V3(4.0f, 4.0f, 0.0f));
        draw();
        keep(name(what));
    }
    // S dragged over the object from a point of its picture, then Ctrl+F: both refused with the
    // reason on the console, and the object left at scale 1.
    void expectScalingAndMirroringRefused(EditorObject* object, V3 from, V3 to, const std::string& reason) {
        const size_t lines = qel->console->lines.size();
        dragWith(key::DIK_S, from, to);
        ASSERT_EQ(qel->eventManager->pFocus.get(), object);
        press(key::DIK_F, QelInput::MOD_CTRL);
        for (const char* refused : {"Not scaled: ", "Not mirrored: "})
            EXPECT_NE(saidSince(lines).find(std::string(refused) + reason), std::string::npos) << saidSince(lines);
        EXPECT_EQ(object->scale, V3(1.0f, 1.0f, 1.0f));
    }
    // The placement of the object's picture in the plane: its two axes.
    static std::vector<float> axesOf(const EditorObject* object) {
        return {object->xform.m[0], object->xform.m[1], object->xform.m[4], object->xform.m[5]};
    }
    static float apart(const std::vector<float>& a, const std::vector<float>& b) {
        float most = 0.0f;
        for (size_t i = 0; i < a.size(); ++i)
            most = std::max(most, std::fabs(a[i] - b[i]));
        return most;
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

// d2's bear on its path and a bee, a hedgehog and a butterfly placed from the class list beside the
// pig, without a path. The editor refuses to scale or mirror the bear and the bee and to turn the
// hedgehog, saying why; it turns the bee, which plays turned. Played, the bee, the hedgehog and
// the butterfly stand as the editor drew them (the butterfly facing as its picture stands), and
// the bear walks its path at its own size.
TEST_P(ReshapedWindow, CreaturesAreReshapedOnlyWherePlayKeepsItAndPlayAsTheEditorDrewThem) {
    writeShippedLevel("d2");
    press(key::DIK_L, QelInput::MOD_CTRL_ALT);
    ASSERT_TRUE(env->server->bEditing);
    lookAtThePig();
    const V3 pig = controller()->findPig()->position;
    EditorObject* bee = placeFromClassList("Bee", V3(pig.x + 150.0f, pig.y + 90.0f, 0.0f));
    EditorObject* hedgehog =
        placeFromClassList("Hedgehog", V3(pig.x + 260.0f, groundTop(pig.x + 260.0f) + 32.0f, 0.0f));
    EditorObject* butterfly = placeFromClassList("Butterfly", V3(pig.x - 120.0f, pig.y + 80.0f, 0.0f));
    ASSERT_NE(bee, nullptr);
    ASSERT_NE(hedgehog, nullptr);
    ASSERT_NE(butterfly, nullptr);
    keepPictureAs("creatures-placed");

    // The bee: S and Ctrl+F refused with the bee's reason, R taken.
    ASSERT_NO_FATAL_FAILURE(expectScalingAndMirroringRefused(bee, bee->local2world(V3(3.0f, 3.0f, 0.0f)),
                                                             bee->local2world(V3(5.0f, 5.0f, 0.0f)),
                                                             "a bee takes its size and facing from its path"));
    dragWith(key::DIK_R, bee->position + V3(8.0f, 0.0f, 0.0f), bee->position + V3(7.0f, 4.0f, 0.0f));
    EXPECT_NEAR(bee->rotation.z, std::atan2(4.0f, 7.0f), 0.02f);

    // The hedgehog: R refused.
    const size_t lines = qel->console->lines.size();
    dragWith(key::DIK_R, hedgehog->position + V3(10.0f, 0.0f, 0.0f), hedgehog->position + V3(0.0f, 10.0f, 0.0f));
    ASSERT_EQ(qel->eventManager->pFocus.get(), hedgehog);
    EXPECT_NE(saidSince(lines).find("Not turned: a hedgehog takes its size, tilt and facing from its path"),
              std::string::npos)
        << saidSince(lines);
    EXPECT_EQ(hedgehog->rotation, V3(0.0f, 0.0f, 0.0f));
    keepPictureAs("creatures-edited");

    // d2's bear: S and Ctrl+F refused.
    EditorObject* bear = nullptr;
    for (const auto& [id, object] : env->server->objectMap)
        if (object->getRuntimeClass()->typeName == "Bear")
            bear = static_cast<EditorObject*>(object);
    ASSERT_NE(bear, nullptr);
    const int32_t bearId = bear->objectUID;
    controller()->contextGame->getBlender()->jumpTo(bear->position.x, bear->position.y, -500.0f);
    frame();
    ASSERT_NO_FATAL_FAILURE(expectScalingAndMirroringRefused(bear, bear->local2world(V3(0.0f, 0.0f, 0.0f)),
                                                             bear->local2world(V3(20.0f, 20.0f, 0.0f)),
                                                             "a bear takes its size, tilt and facing from its path"));
    keepPictureAs("bear-edited");

    struct Edited {
        int32_t id;
        std::vector<float> axes;
        V3 position;
    };
    const Edited edited[] = {{bee->objectUID, axesOf(bee), bee->position},
                             {hedgehog->objectUID, axesOf(hedgehog), hedgehog->position},
                             {butterfly->objectUID, axesOf(butterfly), butterfly->position}};
    press(key::DIK_GRAVE);
    ASSERT_FALSE(env->server->bEditing);
    for (int i = 0; i < 2000 && controller()->state < GameController::STATE_PLAYING; ++i)
        frame(0.05);
    ASSERT_EQ(controller()->state, GameController::STATE_PLAYING);
    for (int i = 0; i < 30; ++i) {
        frame(0.02);
        if (i % 10 == 0)
            keepPictureAs("creatures-played-" + std::to_string(i / 10));
    }
    for (const Edited& e : edited) {
        auto* played = dynamic_cast<EditorObject*>(env->server->objectMap.at(e.id));
        ASSERT_NE(played, nullptr);
        SCOPED_TRACE(played->getRuntimeClass()->typeName.c_str());
        EXPECT_LT(apart(axesOf(played), e.axes), 1e-4f);
        EXPECT_LT((played->position - e.position).length(), 0.01f);
    }
    auto* playedBear = dynamic_cast<EditorObject*>(env->server->objectMap.at(bearId));
    ASSERT_NE(playedBear, nullptr);
    EXPECT_EQ(std::fabs(playedBear->scale.x), 1.0f);
    EXPECT_EQ(playedBear->scale.y, 1.0f);
    // The bear as it walks, the view jumped to it for one short frame.
    controller()->contextGame->getBlender()->jumpTo(playedBear->position.x, playedBear->position.y, -500.0f);
    frame(0.001);
    draw();
    keep(name("bear-played"));
    qel->console->executeCommand("edit");
    frame();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReshapedWindow,
                         testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
