// Fences: where the stakes and beams go for each style and stake count, the bounding radius that
// culls a fence against the view, and what the fence draws (beams under stakes, the style's
// frames, a style from a packet held to the four there are).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DecorationLevel.h"
#include "engine/Angles.h"
#include "game/geometry/BezierVertex.h"
#include "game/mechanisms/Fence.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "render/Texture.h"
#include "scene/Camera.h"
#include "scene/Context.h"

using gametest::LoggedFrame;

namespace {

class FenceTest : public gametest::DecorationLevel {
protected:
    // A fence as the editor makes one: constructed and replicated.
    Fence* addFence() {
        Fence* f = place(new Fence());
        Fence::construct(f);
        f->netCallNetPostReplicate();
        f->netCallNetPostReplicateGlobal();
        return f;
    }
    // The draws of one renderObject, as (frame index, world point, angle, x scale).
    struct Drawn {
        int frame;
        V3 at;
        float angle;
        float scaleX;
    };
    std::vector<Drawn> drawFence(Fence* f) {
        LoggedFrame::drawn.clear();
        f->renderObject();
        std::vector<Drawn> out;
        for (const auto& d : LoggedFrame::drawn)
            out.push_back({frameIndex(fence, d.frame), gametest::worldPoint(d), gametest::worldAngle(d),
                           gametest::worldScaleX(d)});
        return out;
    }
};

TEST_F(FenceTest, ANewFenceIsAStraightPathWithTwoStakesAndOneBeam) {
    Fence* f = addFence();
    EXPECT_FLOAT_EQ(f->totalLength, 256.0f);
    EXPECT_FLOAT_EQ(f->boundingRadius, 256.0f);
    const Fence::Layout l = f->layout();
    ASSERT_EQ(l.stakes.size(), 2u);
    EXPECT_NEAR(l.stakes[0].point.x, -128.0f, 1e-3);
    EXPECT_NEAR(l.stakes[1].point.x, 128.0f, 1e-3);
    ASSERT_EQ(l.beams.size(), 1u);
    EXPECT_NEAR(l.beams[0].centre.x, 0.0f, 1e-3);
    EXPECT_NEAR(l.beams[0].length, 256.0f + 32.0f, 1e-3);
}

// Stakes at equal fractions of the path, beams from stake to stake plus the style's overlap; a
// single stake at the path's end without a beam; no stakes, nothing.
TEST_F(FenceTest, StakesAndBeamsByStyleCountAndCrossbeams) {
    const struct Case {
        const char* name;
        int stakes;
        Fence::TypeEnum type;
        bool crossbeams;
        std::vector<float> stakeX;
        std::vector<float> beamLength;
        float radius;
    } cases[] = {
        {"type 0", 2, Fence::TYPE_0, true, {-128, 128}, {288}, 256},
        {"type 1 beams as long as the spacing", 3, Fence::TYPE_1, true, {-128, 0, 128}, {128, 128}, 256},
        {"type 2", 3, Fence::TYPE_2, true, {-128, 0, 128}, {144, 144}, 256},
        {"type 3 overlaps by 48 in all", 2, Fence::TYPE_3, true, {-128, 128}, {304}, 256},
        {"no crossbeams", 3, Fence::TYPE_0, false, {-128, 0, 128}, {}, 256},
        {"one stake at the end", 1, Fence::TYPE_0, true, {128}, {}, 256},
        {"no stakes", 0, Fence::TYPE_0, true, {}, {}, 128},
        {"a negative count", -4, Fence::TYPE_0, true, {}, {}, 128},
    };
    Fence* f = addFence();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->stakeCount = c.stakes;
        f->fenceType = c.type;
        f->bCrossbeams = c.crossbeams;
        f->onEdited();
        EXPECT_FLOAT_EQ(f->boundingRadius, c.radius);
        const Fence::Layout l = f->layout();
        ASSERT_EQ(l.stakes.size(), c.stakeX.size());
        for (size_t i = 0; i < l.stakes.size(); ++i) {
            // A single stake's fraction is the end, not 0 / 0.
            EXPECT_TRUE(std::isfinite(f->stakeFraction(static_cast<int>(i)))) << i;
            EXPECT_NEAR(l.stakes[i].point.x, c.stakeX[i], 1e-3) << i;
            EXPECT_NEAR(l.stakes[i].point.y, 0.0f, 1e-3) << i;
        }
        ASSERT_EQ(l.beams.size(), c.beamLength.size());
        for (size_t i = 0; i < l.beams.size(); ++i) {
            EXPECT_NEAR(l.beams[i].length, c.beamLength[i], 1e-3) << i;
            EXPECT_NEAR(l.beams[i].centre.x, (c.stakeX[i] + c.stakeX[i + 1]) / 2, 1e-3) << i;
        }
        // What is drawn is the layout: beams first in the style's beam frame, stretched to
        // their length, then the stakes in its stake frame, unscaled.
        const auto drawn = drawFence(f);
        ASSERT_EQ(drawn.size(), l.beams.size() + l.stakes.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            const bool beam = i < l.beams.size();
            EXPECT_EQ(drawn[i].frame, static_cast<int>(c.type) + (beam ? 4 : 0)) << i;
            if (beam) {
                EXPECT_NEAR(drawn[i].at.x, l.beams[i].centre.x, 1e-3) << i;
                EXPECT_NEAR(drawn[i].scaleX * 64.0f, c.beamLength[i], 1e-3) << i;
            } else {
                EXPECT_NEAR(drawn[i].at.x, c.stakeX[i - l.beams.size()], 1e-3) << i;
                EXPECT_NEAR(drawn[i].scaleX, 1.0f, 1e-5) << i;
            }
        }
    }
}

// On a bent path the beams run straight from stake to stake and the stakes lean with the path;
// the fence's own place and turn carry everything.
TEST_F(FenceTest, BeamsJoinStakesOnABentPathAndTheFenceCarriesThem) {
    Fence* f = addFence();
    // A corner: from (-128, 0) to (128, 0), then up to (128, 256).
    f->addVertex(V3(128, 256, 0));
    f->stakeCount = 3;
    f->sendEdited();
    V3 moved(500, 100, 0);
    V3 turned(0, 0, 0.5f);
    f->set(nullptr, &moved, &turned, nullptr);
    const Fence::Layout l = f->layout();
    const auto drawn = drawFence(f);
    ASSERT_EQ(drawn.size(), 5u);
    for (int i = 0; i < 2; ++i) {
        const V3 a = f->local2world(l.stakes[i].point), b = f->local2world(l.stakes[i + 1].point);
        const V3 mid = (a + b) * 0.5f;
        EXPECT_NEAR(drawn[i].at.x, mid.x, 1e-2) << i;
        EXPECT_NEAR(drawn[i].at.y, mid.y, 1e-2) << i;
        EXPECT_NEAR(drawn[i].angle, std::atan2(b.y - a.y, b.x - a.x), 1e-4) << i;
        EXPECT_NEAR(drawn[i].scaleX * 64.0f, (b - a).length() + 32.0f, 1e-2) << i;
    }
    for (int i = 0; i < 3; ++i) {
        const V3 at = f->local2world(l.stakes[i].point);
        EXPECT_NEAR(drawn[2 + i].at.x, at.x, 1e-2) << i;
        EXPECT_NEAR(drawn[2 + i].at.y, at.y, 1e-2) << i;
        EXPECT_NEAR(drawn[2 + i].angle, std::remainder(l.stakes[i].angle + 0.5f, 2 * PI), 1e-4) << i;
    }
    // The last stake leans with the path going up.
    EXPECT_NEAR(l.stakes[2].angle, PI / 2, 1e-3);
}

// A fence is drawn while its bounding circle reaches into the view, on every side.
TEST_F(FenceTest, AFenceJustOutsideTheViewByLessThanItsRadiusIsDrawn) {
    Fence* f = addFence();
    Context screen;
    Camera& camera = *screen.pCamera;
    camera.tick(0.0, 0.0);
    engine->currentContext = &screen;
    const ViewRect view = camera.getViewRectAtDepth(0.0f);
    const float r = f->boundingRadius;
    ASSERT_GT(r, 0.0f);
    const struct {
        const char* side;
        V3 justIn;
        V3 out;
    } cases[] = {
        {"left", V3(view.left - r + 1, 0, 0), V3(view.left - r - 1, 0, 0)},
        {"right", V3(view.right + r - 1, 0, 0), V3(view.right + r + 1, 0, 0)},
        {"top", V3(0, view.top + r - 1, 0), V3(0, view.top + r + 1, 0)},
        {"bottom", V3(0, view.bottom - r + 1, 0), V3(0, view.bottom - r - 1, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        V3 p = c.justIn;
        f->set(nullptr, &p, nullptr, nullptr);
        EXPECT_EQ(drawFence(f).size(), 3u);
        p = c.out;
        f->set(nullptr, &p, nullptr, nullptr);
        EXPECT_TRUE(drawFence(f).empty());
    }
    engine->currentContext = nullptr;
}

// A fence as its class makes it (a level file may hold one so, placed before its construct
// call) has a path of no segments: it lays out and draws no stakes, in the editor too, where it
// is shown by its icon, and the program goes on.
TEST_F(FenceTest, AFenceOnAPathOfNoSegmentsStandsNowhere) {
    Fence* f = place(new Fence());
    f->netCallNetPostReplicate();
    f->netCallNetPostReplicateGlobal();
    const Fence::Layout l = f->layout();
    EXPECT_TRUE(l.stakes.empty());
    EXPECT_TRUE(l.beams.empty());
    for (const bool editing : {false, true}) {
        setEditing(editing);
        EXPECT_TRUE(drawFence(f).empty());
    }
}

// The style indexes the frames and the overlap table: from a packet it is held to the four
// styles there are, from text a value out of range is refused.
TEST_F(FenceTest, AStyleOutOfRangeFromAPacketDrawsAsTheNearestStyle) {
    // Two bodies that differ only in the style differ in one byte, the style's: the damaged
    // bodies below carry theirs there, as a damaged level file would.
    const auto body = [this](Fence::TypeEnum style) {
        Fence* written = place(new Fence());
        written->fenceType = style;
        Packet packet(PACKET_NETWORK | PACKET_DEBUG);
        written->netSerialize(&packet);
        return std::vector<uint8_t>(packet.start, packet.start + packet.getContentLength());
    };
    const std::vector<uint8_t> one = body(Fence::TYPE_1);
    const std::vector<uint8_t> two = body(Fence::TYPE_2);
    ASSERT_EQ(one.size(), two.size());
    std::vector<size_t> differing;
    for (size_t i = 0; i < one.size(); ++i)
        if (one[i] != two[i])
            differing.push_back(i);
    ASSERT_EQ(differing.size(), 1u);
    const size_t at = differing[0];
    ASSERT_EQ(two[at], 0x02); // the signed variable-length form of 2

    const struct {
        uint8_t byte;
        int written;
        int read;
    } cases[] = {{0x09, 9, 3}, {0x04, 4, 3}, {0x41, -1, 0}, {0x03, 3, 3}, {0x00, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        std::vector<uint8_t> bytes = two;
        bytes[at] = c.byte;
        Packet packet(PACKET_NETWORK | PACKET_DEBUG, static_cast<int>(bytes.size()));
        packet.doBytes(bytes.data(), static_cast<int>(bytes.size()));
        packet.rewindToRead();
        Fence* read = place(new Fence());
        read->fenceType = Fence::TYPE_1;
        read->netSerialize(&packet);
        ASSERT_FALSE(packet.failed()) << packet.failure().c_str();
        EXPECT_EQ(static_cast<int>(read->fenceType), c.read);
        Fence::construct(read);
        const auto drawn = drawFence(read);
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(drawn[0].frame, c.read + 4);
        EXPECT_EQ(drawn[1].frame, c.read);
        EXPECT_NEAR(drawn[0].scaleX * 64.0f, 256.0f + Fence::BEAM_OVERLAP[c.read], 1e-3);
    }
    Fence* f = addFence();
    f->fenceType = Fence::TYPE_2;
    PropertyContainer* properties = f->getProperties();
    Property* type = nullptr;
    for (BasicLink* n = properties->firstChild; n; n = n->next)
        if (static_cast<Property*>(n)->name == "fenceType")
            type = static_cast<Property*>(n);
    ASSERT_NE(type, nullptr);
    type->string2value("9");
    EXPECT_EQ(f->fenceType, Fence::TYPE_2);
    type->string2value("1");
    EXPECT_EQ(f->fenceType, Fence::TYPE_1);
    delete properties;
}

} // namespace
