// The ladder's band along a path: a pair of vertices every 12 units of path from its start to
// the length asked for, one on each side, as far apart as the picture is high, the picture
// repeating along the path; the last pairs sit at the length, or at the path's end when the path
// is shorter.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DecorationLevel.h"
#include "game/geometry/BezierPath.h"
#include "game/mechanisms/Ladder.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace {

using LadderTest = gametest::DecorationLevel;

TEST_F(LadderTest, TheBandHasAPairEveryTwelveUnitsUpToTheLength) {
    // A straight path of 100 units from (0, 0) to (100, 0); the picture is 32 x 64.
    BezierPath* path = place(new BezierPath());
    layStraight(path, V3(0, 0, 0), V3(100, 0, 0));
    Ladder band;
    EXPECT_TRUE(band.bOwnsSkin);
    EXPECT_EQ(band.pSkin, band.ladderQuad);
    EXPECT_EQ(band.ladderQuad->pTexture, ladder);

    const struct {
        const char* name;
        float length;
        std::vector<float> pairsAt;
    } cases[] = {
        {"length 0", 0.0f, {0, 0}},
        {"below 0 counts as 0", -30.0f, {0, 0}},
        {"length 30", 30.0f, {0, 12, 24, 30}},
        {"length 24", 24.0f, {0, 12, 24, 24}},
        {"longer than the path", 130.0f, {0, 12, 24, 36, 48, 60, 72, 84, 96, 108, 120, 130}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        band.layAlongPath(path, c.length);
        const VertexBuffer& vb = band.ladderQuad->vertexBuffer;
        ASSERT_EQ(vb.count, static_cast<int>(2 * c.pairsAt.size()));
        for (int i = 0; i < vb.count; ++i) {
            const float s = c.pairsAt[i / 2];
            const Vertex& v = vb.vertices[i];
            // Along a path along x the even vertex lies to its left (above), the odd one below.
            EXPECT_NEAR(v.x, path->evaluateL(s, nullptr).x, 1e-3) << i;
            if (s == 0.0f || s >= 100.0f) {
                EXPECT_NEAR(v.x, std::min(s, 100.0f), 1e-3) << i;
            }
            EXPECT_NEAR(v.y, i % 2 == 0 ? 32.0f : -32.0f, 1e-3) << i;
            EXPECT_NEAR(v.u, s / 32.0f, 1e-5) << i;
            EXPECT_FLOAT_EQ(v.v, i % 2 == 0 ? 0.0f : 1.0f) << i;
        }
    }
}

TEST_F(LadderTest, TheBandTurnsWithAPathGoingUp) {
    BezierPath* path = place(new BezierPath());
    layStraight(path, V3(10, 0, 0), V3(10, 60, 0));
    Ladder ladder;
    ladder.layAlongPath(path, 12.0f);
    const VertexBuffer& vb = ladder.ladderQuad->vertexBuffer;
    ASSERT_EQ(vb.count, 6);
    // Going up, left is -x.
    EXPECT_NEAR(vb.vertices[2].x, 10.0f - 32.0f, 1e-3);
    EXPECT_NEAR(vb.vertices[2].y, path->evaluateL(12.0f, nullptr).y, 1e-3);
    EXPECT_NEAR(vb.vertices[3].x, 10.0f + 32.0f, 1e-3);
    EXPECT_NEAR(vb.vertices[3].y, path->evaluateL(12.0f, nullptr).y, 1e-3);
}

} // namespace
