// Waterfalls: the particles made at replication (evenly along the path, once however often the
// waterfall is replicated, as many as a level file may ask for, none without a path), how a particle runs along the
// path, wraps, widens with the band and steps through the splash frames, and that the stream
// follows the waterfall's place, turn, scale and mirroring.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DecorationLevel.h"
#include "audio/Sound.h"
#include "engine/Matrix.h"
#include "engine/ResourceManager.h"
#include "game/mechanisms/Waterfall.h"
#include "game/mechanisms/WaterfallParticle.h"
#include "object/Packet.h"
#include "render/Texture.h"

namespace {

class WaterfallTest : public gametest::DecorationLevel {
protected:
    void SetUp() override {
        DecorationLevel::SetUp();
        addPig(V3(0, 0, 0));
    }
    // A waterfall from (-128, 0) to (128, 0), replicated into the running level.
    Waterfall* addWaterfall(int particles = 100) {
        Waterfall* w = place(new Waterfall());
        layStraight(w);
        w->numParticles = particles;
        w->netCallNetPostReplicate();
        w->netCallNetPostReplicateGlobal();
        return w;
    }
    static std::vector<WaterfallParticle*> particlesOf(Waterfall* w) {
        std::vector<WaterfallParticle*> out;
        for (BasicLink* n = w->particles.firstChild; n; n = n->next)
            out.push_back(static_cast<WaterfallParticle*>(n));
        return out;
    }
};

TEST_F(WaterfallTest, ParticlesStartEvenlySpacedAndPassThePathOnceASecond) {
    Waterfall* w = addWaterfall();
    EXPECT_EQ(w->pAmbientSound, resources->find("waterfall", true));
    const auto ps = particlesOf(w);
    ASSERT_EQ(ps.size(), 100u);
    for (size_t i = 0; i < ps.size(); ++i) {
        EXPECT_FLOAT_EQ(ps[i]->alpha, static_cast<float>(i) / 100.0f) << i;
        EXPECT_GE(ps[i]->lateral, -0.5f);
        EXPECT_LT(ps[i]->lateral, 0.5f);
        EXPECT_TRUE(ps[i]->bSkipVisibility);
    }
    // Every particle gets a place of its own across the band.
    EXPECT_NE(ps[0]->lateral, ps[1]->lateral);

    // A quarter of a second carries every particle a quarter of the path; a whole second brings
    // each back to where it started.
    for (int step = 0; step < 5; ++step)
        w->tick(0.0, 0.05);
    for (size_t i = 0; i < ps.size(); ++i)
        EXPECT_NEAR(ps[i]->alpha, std::fmod(i / 100.0f + 0.25f, 1.0f), 1e-4) << i;
    for (int step = 0; step < 15; ++step)
        w->tick(0.0, 0.05);
    for (size_t i = 0; i < ps.size(); ++i) {
        const float d = std::fabs(ps[i]->alpha - i / 100.0f);
        EXPECT_LT(std::min(d, 1.0f - d), 1e-4) << i;
    }
}

TEST_F(WaterfallTest, AParticleWrapsFromTheEndToTheStart) {
    Waterfall* w = addWaterfall(1);
    WaterfallParticle* p = particlesOf(w).at(0);
    const struct {
        float speed;
        float from;
        double dt;
        float to;
    } cases[] = {
        {1.0f, 0.99f, 0.02, 0.01f}, {1.0f, 0.5f, 0.02, 0.52f}, {-1.0f, 0.01f, 0.02, 0.99f},
        {1.0f, 0.5f, 2.25, 0.75f},  {1.0e6f, 0.0f, 1.0, 0.0f}, {0.0f, 0.3f, 1.0, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        w->particleSpeed = c.speed;
        p->alpha = c.from;
        p->tick(0.0, c.dt);
        EXPECT_NEAR(p->alpha, c.to, 1e-4);
        EXPECT_GE(p->alpha, 0.0f);
        EXPECT_LT(p->alpha, 1.0f);
    }
}

// A particle at the band's edge runs startWidth / 2 off the path at its start and endWidth / 2
// at its end; it shows the frames of "splash" in order along the path, never the last one.
TEST_F(WaterfallTest, TheBandWidensAndTheFramesStepAlongThePath) {
    Waterfall* w = addWaterfall(1);
    WaterfallParticle* p = particlesOf(w).at(0);
    p->lateral = -0.5f;
    const struct {
        float alpha;
        float offPath;
        int frame;
    } cases[] = {
        {0.0f, -25.0f, 0},  {0.1f, -27.5f, 0},  {0.26f, -31.5f, 1},   {0.5f, -37.5f, 2},
        {0.74f, -43.5f, 2}, {0.76f, -44.0f, 3}, {0.9999f, -50.0f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        p->alpha = c.alpha;
        p->place();
        EXPECT_NEAR(p->position.x, w->evaluate(c.alpha, nullptr).x, 1e-2);
        EXPECT_NEAR(p->position.y, c.offPath, 1e-2);
        EXPECT_EQ(p->pSkin, splash->skins[c.frame]);
        EXPECT_FLOAT_EQ(p->scale.x, 6.0f);
        EXPECT_FLOAT_EQ(p->scale.y, 3.0f);
    }
}

// The stream runs along the path as the editor draws it: moved, turned, scaled or mirrored with
// the waterfall, a particle is drawn where the waterfall's transform puts its place and frame.
TEST_F(WaterfallTest, TheStreamMovesTurnsScalesAndMirrorsWithTheWaterfall) {
    Waterfall* w = addWaterfall(1);
    WaterfallParticle* p = particlesOf(w).at(0);
    p->lateral = 0.25f;
    p->alpha = 0.5f;
    p->place();
    const Matrix before = p->xform;
    const struct {
        const char* what;
        V3 position, turn, scale;
    } cases[] = {
        {"moved", V3(300, -40, 0), V3(0, 0, 0), V3(1, 1, 1)},
        {"turned and scaled", V3(300, -40, 0), V3(0, 0, 1.2f), V3(2, 2, 1)},
        {"mirrored left to right", V3(0, 0, 0), V3(0, 0, 0), V3(-1, 1, 1)},
        {"upside down at 0.6", V3(0, 0, 0), V3(0, 0, 0), V3(0.6f, -0.6f, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        V3 position = c.position, turn = c.turn, scale = c.scale;
        w->set(nullptr, &position, &turn, &scale);
        p->place();
        // The waterfall was at the origin, unturned and unscaled: its transform is the map.
        for (V3 local : {V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0)}) {
            const V3 expected = w->local2world(transformPoint(local, before));
            const V3 drawn = transformPoint(local, p->xform);
            EXPECT_NEAR(drawn.x, expected.x, 1e-2) << local.x << ", " << local.y;
            EXPECT_NEAR(drawn.y, expected.y, 1e-2) << local.x << ", " << local.y;
        }
    }
}

// Replicating again (or an editor path that does) replaces the particles; the count from a
// level file is held to what a waterfall may make; in the editor none are made.
TEST_F(WaterfallTest, ReplicatingAgainKeepsOneSetOfParticles) {
    Waterfall* w = addWaterfall(100);
    w->netCallNetPostReplicate();
    EXPECT_EQ(particlesOf(w).size(), 100u);
    w->numParticles = 7;
    w->netPostReplicate();
    EXPECT_EQ(particlesOf(w).size(), 7u);

    const struct {
        int written;
        int read;
    } cases[] = {{5000000, Waterfall::MAX_PARTICLES}, {-3, 0}, {2000, 2000}, {12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // As a level file brings it, without vertices yet.
        Waterfall* written = place(new Waterfall());
        written->numParticles = c.written;
        Packet packet(PACKET_NETWORK | PACKET_DEBUG);
        written->netSerialize(&packet);
        packet.rewindToRead();
        Waterfall* read = place(new Waterfall());
        read->netSerialize(&packet);
        ASSERT_FALSE(packet.failed()) << packet.failure().c_str();
        EXPECT_EQ(read->numParticles, c.read);
        layStraight(read);
        read->netPostReplicate();
        EXPECT_EQ(particlesOf(read).size(), static_cast<size_t>(c.read));
    }

    setEditing(true);
    Waterfall* edited = addWaterfall(100);
    EXPECT_TRUE(particlesOf(edited).empty());
}

// A waterfall that a level file holds without a path (made without its construct call, as older
// files may hold it): in play it makes no particles and moves none, on screen or not, until it is
// replicated with a path.
TEST_F(WaterfallTest, AWaterfallWithoutAPathStreamsNothingUntilItHasOne) {
    Waterfall* w = place(new Waterfall());
    w->netCallNetPostReplicate();
    w->netCallNetPostReplicateGlobal();
    EXPECT_TRUE(particlesOf(w).empty());
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_TRUE(w->bOnScreen);
    EXPECT_TRUE(particlesOf(w).empty());
    draws.clear();
    w->renderObject();
    EXPECT_TRUE(draws.draws.empty());

    layStraight(w);
    w->netPostReplicate();
    ASSERT_EQ(particlesOf(w).size(), 100u);
    WaterfallParticle* p = particlesOf(w).at(1);
    w->tick(0.0, 0.1);
    EXPECT_NEAR(p->alpha, 0.11f, 1e-5);
}

// Particles move only while the waterfall is on screen and the world is not paused for editing.
TEST_F(WaterfallTest, ParticlesStandStillOffScreenAndInTheEditor) {
    Waterfall* w = addWaterfall(1);
    WaterfallParticle* p = particlesOf(w).at(0);
    p->alpha = 0.2f;
    w->tick(0.0, 0.1);
    EXPECT_NEAR(p->alpha, 0.3f, 1e-5);
    // Far beyond the view.
    V3 far(100000, 0, 0);
    w->set(nullptr, &far, nullptr, nullptr);
    p->alpha = 0.2f;
    w->tick(0.0, 0.1);
    EXPECT_FALSE(w->bOnScreen);
    EXPECT_NEAR(p->alpha, 0.2f, 1e-5);
    V3 near(0, 0, 0);
    w->set(nullptr, &near, nullptr, nullptr);
    w->tick(0.0, 0.1);
    EXPECT_TRUE(w->bOnScreen);
    EXPECT_NEAR(p->alpha, 0.3f, 1e-5);
    setEditing(true);
    w->tick(0.0, 0.1);
    EXPECT_NEAR(p->alpha, 0.3f, 1e-5);
}

} // namespace
