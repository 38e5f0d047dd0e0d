// Wooden signs: the board by type (type 0 the post alone, a type out of range keeps the board it
// has), the board drawn over the post in the sign's frame, and the editor's key A that turns the
// board towards the mouse, relative to the post so that turning the sign keeps it.
#include <gtest/gtest.h>

#include <cmath>

#include "DecorationLevel.h"
#include "engine/Angles.h"
#include "engine/KeyNumbers.h"
#include "game/mechanisms/WoodSign.h"
#include "object/Event.h"
#include "render/Texture.h"

using gametest::LoggedFrame;

namespace {

class WoodSignTest : public gametest::DecorationLevel {
protected:
    WoodSign* addSign(V3 at) {
        WoodSign* s = place(new WoodSign());
        s->local_construct();
        s->setPosition(at);
        s->netCallNetPostReplicate();
        return s;
    }
    // The frames one renderObject draws, in order.
    std::vector<int> drawnFrames(WoodSign* s) {
        LoggedFrame::drawn.clear();
        s->renderObject();
        std::vector<int> out;
        for (const auto& d : LoggedFrame::drawn)
            out.push_back(frameIndex(woodsign, d.frame));
        return out;
    }
};

TEST_F(WoodSignTest, TheBoardAndItsPlaceByType) {
    WoodSign* s = addSign(V3(100, 50, 0));
    EXPECT_EQ(s->pSkin, woodsign->skins[0]);
    EXPECT_EQ(s->type, WoodSign::TYPE_1);
    // The post's origin is its top: (0, 48) in its own frame.
    const struct {
        int type;
        Skin* board;
        V3 boardAt;
        std::vector<int> frames;
    } cases[] = {
        {0, nullptr, V3(100, 50, 0), {0}},
        {1, woodsign->skins[1], V3(100, 50, 0), {0, 1}},
        {2, woodsign->skins[2], V3(100, 68, 0), {0, 2}},
        {3, woodsign->skins[3], V3(100, 68, 0), {0, 3}},
        {4, woodsign->skins[4], V3(96, 50, 0), {0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        s->type = static_cast<WoodSign::TypeEnum>(c.type);
        s->onEdited();
        EXPECT_EQ(s->deco.pSkin, c.board);
        const V3 at = transformPoint(V3(0, 0, 0), s->deco.xform);
        EXPECT_NEAR(at.x, c.boardAt.x, 1e-3);
        EXPECT_NEAR(at.y, c.boardAt.y, 1e-3);
        EXPECT_EQ(drawnFrames(s), c.frames);
    }
    // Out of range, as a level file may hold it: the board and its place stay those of type 4.
    ASSERT_TRUE(readAsFileBrings(s, "type", 7));
    s->onEdited();
    EXPECT_EQ(s->deco.pSkin, woodsign->skins[4]);
    EXPECT_NEAR(transformPoint(V3(0, 0, 0), s->deco.xform).x, 96.0f, 1e-3);
    EXPECT_EQ(drawnFrames(s), (std::vector<int>{0, 4}));
}

TEST_F(WoodSignTest, HoldingAPointsTheBoardAtTheMouseAndTurningTheSignKeepsIt) {
    WoodSign* s = addSign(V3(100, 50, 0));
    s->setRotation(V3(0, 0, 0.3f));
    const auto boardAngle = [s] { return std::atan2(s->deco.xform.m[1], s->deco.xform.m[0]); };

    // Without A a key is left to the base and the board stays.
    setMouse(V3(0, 0, 0), V3(100, 150, 0));
    send(s, EVENT_KEY, {key::DIK_B});
    EXPECT_FLOAT_EQ(s->decoRotationZ, 0.0f);

    const struct {
        V3 mouse;
        float worldAngle;
    } cases[] = {
        {V3(100, 150, 0), PI / 2},
        {V3(0, 50, 0), PI},
        {V3(200, -50, 0), -PI / 4},
    };
    for (const auto& c : cases) {
        setMouse(V3(0, 0, 0), c.mouse);
        EXPECT_TRUE(send(s, EVENT_KEY, {key::DIK_A}));
        EXPECT_NEAR(s->decoRotationZ, c.worldAngle - 0.3f, 1e-5);
        EXPECT_NEAR(std::remainder(boardAngle() - c.worldAngle, 2 * PI), 0.0f, 1e-4);
    }
    // Turning the whole sign turns the board with it.
    const float relative = s->decoRotationZ;
    s->setRotation(V3(0, 0, 1.0f));
    EXPECT_FLOAT_EQ(s->decoRotationZ, relative);
    EXPECT_NEAR(std::remainder(boardAngle() - (1.0f + relative), 2 * PI), 0.0f, 1e-4);
}

} // namespace
