// Decoration strips along a terrain: the shape of the strip under each flag, where it is glued,
// how the editor's keys change it, that it follows its terrain and dies with it, and that a draw
// sends only the pairs in view.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "FatalPath.h"
#include "HeadlessLevel.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/QelInput.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/geometry/TerrainSkin.h"
#include "net/PacketMemory.h"
#include "object/Event.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "scene/Camera.h"

namespace {

constexpr float DECO_EPS = 1e-3f;

// A level with a 256 x 64 frame image whose frame spans v 0.25 to 0.75 (32 pixels high).
class Decos : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        MemoryImageFile image(256, 64);
        texture = std::make_unique<Texture>(&image);
        frameQuad.pTexture = texture.get();
        frameQuad.pixelRect = ImageRect(0, 16, 48, 256);
        frameQuad.setUVFromPixelRect(texture.get());
        frameQuad.updateSize();
        resources->addResource("frame:0", &frameQuad);
    }
    void TearDown() override {
        HeadlessLevel::TearDown();
        texture.reset();
    }
    Terrain* addTerrain(int32_t n, int32_t w = 16, V3 at = V3(0.0f, 0.0f, 0.0f)) {
        Terrain* terrain = new Terrain();
        server->registerObject(terrain, 0);
        controller->objectList->netAdd(terrain);
        terrain->setPosition(at);
        terrain->sendConstruct(n, w);
        terrain->netCallNetPostReplicate();
        return terrain;
    }
    // A flat top line at 100 over a bottom line that steps between 10, 30 and 50.
    Terrain* flatTerrain(int32_t n) {
        Terrain* t = addTerrain(n);
        for (int32_t i = 0; i < n; ++i)
            t->setHeight(i, 100.0f, 10.0f + 20.0f * static_cast<float>(i % 3));
        return t;
    }
    TerrainDeco* addDeco(Terrain* terrain, int32_t segments, int32_t flags, V3 at = V3(0.0f, 0.0f, 0.0f)) {
        TerrainDeco* d = new TerrainDeco();
        server->registerObject(d, 0);
        controller->objectList->netAdd(d);
        d->position = at;
        d->sendConstruct(terrain, &frameQuad, segments, flags);
        d->netCallNetPostReplicate();
        d->netCallNetPostReplicateGlobal();
        return d;
    }
    static int pairs(TerrainDeco* d) { return d->skin()->vertexBuffer.count / 2; }
    static const Vertex& nearVertex(TerrainDeco* d, int k) { return d->skin()->vertexBuffer.vertices[2 * k]; }
    static const Vertex& farVertex(TerrainDeco* d, int k) { return d->skin()->vertexBuffer.vertices[2 * k + 1]; }
    // A vertex as drawn in the world.
    static V3 world(TerrainDeco* d, const Vertex& v) { return d->local2world(V3(v.x, v.y, v.z)); }

    std::unique_ptr<Texture> texture;
    Quad frameQuad;
};

} // namespace

// The shape of a strip under its flags, seen from its own vertices (what centring keeps) and
// from the world (where gluing put them).
TEST_F(Decos, TheFlagsChooseTheLineTheSideAndTheThickness) {
    Terrain* t = flatTerrain(64);
    const float top = frameQuad.uvTop, bottom = frameQuad.uvBottom;
    ASSERT_NEAR(frameQuad.height, 32.0f, DECO_EPS);

    {
        SCOPED_TRACE("flags 0: standing on the top line, the frame's height tall");
        // Placed away from the ground: gluing still puts the strip on its samples.
        TerrainDeco* d = addDeco(t, 8, 0, V3(0.0f, 500.0f, 0.0f));
        ASSERT_EQ(pairs(d), 8);
        for (int k = 0; k < 8; ++k) {
            const V3 a = world(d, nearVertex(d, k));
            const V3 b = world(d, farVertex(d, k));
            const V3 sample = t->getVertexWorld(0, d->skinStartingSegment + k);
            EXPECT_NEAR(a.x, sample.x, DECO_EPS) << k;
            EXPECT_NEAR(a.y, 100.0f, DECO_EPS) << k;
            EXPECT_NEAR(b.x, a.x, DECO_EPS) << k;
            EXPECT_NEAR(b.y, 132.0f, DECO_EPS) << k;
            EXPECT_FLOAT_EQ(nearVertex(d, k).v, bottom);
            EXPECT_FLOAT_EQ(farVertex(d, k).v, top);
        }
    }
    {
        SCOPED_TRACE("flags 1: hanging below the top line, v reversed");
        TerrainDeco* d = addDeco(t, 8, 1);
        for (int k = 0; k < 8; ++k) {
            EXPECT_NEAR(world(d, nearVertex(d, k)).y, 100.0f, DECO_EPS) << k;
            EXPECT_NEAR(world(d, farVertex(d, k)).y, 68.0f, DECO_EPS) << k;
            EXPECT_FLOAT_EQ(nearVertex(d, k).v, top);
            EXPECT_FLOAT_EQ(farVertex(d, k).v, bottom);
        }
    }
    {
        SCOPED_TRACE("flags 261: filling the band down to the bottom line");
        TerrainDeco* d = addDeco(t, 16, 261);
        for (int k = 0; k < 16; ++k) {
            const int32_t sample = d->skinStartingSegment + k;
            const V3 a = world(d, nearVertex(d, k));
            const V3 b = world(d, farVertex(d, k));
            EXPECT_NEAR(a.y, 100.0f, DECO_EPS) << k;
            EXPECT_NEAR(b.x, a.x, DECO_EPS) << k;
            EXPECT_NEAR(b.y, t->getVertexWorld(1, sample).y, DECO_EPS) << k;
        }
    }
    {
        SCOPED_TRACE("flags 2: standing on the bottom line");
        TerrainDeco* d = addDeco(t, 6, 2);
        for (int k = 0; k < 6; ++k) {
            const V3 sample = t->getVertexWorld(1, d->skinStartingSegment + k);
            EXPECT_NEAR(world(d, nearVertex(d, k)).y, sample.y, DECO_EPS) << k;
        }
    }
}

TEST_F(Decos, ThicknessProfilesRiseFallAndFade) {
    Terrain* t = flatTerrain(128);
    auto thickness = [](TerrainDeco* d, int k) { return farVertex(d, k).y - nearVertex(d, k).y; };

    TerrainDeco* both = addDeco(t, 64, 24);
    EXPECT_NEAR(thickness(both, 0), 0.0f, DECO_EPS);
    EXPECT_NEAR(thickness(both, 63), 0.0f, DECO_EPS);
    EXPECT_GT(thickness(both, 31), 0.99f * 32.0f);
    EXPECT_GT(thickness(both, 32), 0.99f * 32.0f);

    TerrainDeco* rise = addDeco(t, 5, 8);
    TerrainDeco* fall = addDeco(t, 5, 16);
    const float sines[5] = {0.0f, 0.38268343f, 0.70710678f, 0.92387953f, 1.0f};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(thickness(rise, k), 32.0f * sines[k], DECO_EPS) << k;
        EXPECT_NEAR(thickness(fall, k), 32.0f * sines[4 - k], DECO_EPS) << k;
    }

    // Fades over the first and the last quarter of 8 pairs: 0 and full at the start, the last
    // pair 0 and the one before it full.
    TerrainDeco* fades = addDeco(t, 8, 32 | 64);
    const float expected[8] = {0.0f, 32.0f * 0.70710678f, 32.0f, 32.0f, 32.0f, 32.0f, 32.0f * 0.75f, 0.0f};
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(thickness(fades, k), expected[k], DECO_EPS) << k;

    // One pair has no profile to rise or fall over: the full thickness, never a division of 0
    // by 0 in the vertex buffer.
    for (int flags : {8, 16, 24, 24 | 32 | 64}) {
        TerrainDeco* one = addDeco(t, 1, flags);
        ASSERT_EQ(pairs(one), 1);
        for (int i = 0; i < 2; ++i) {
            const Vertex& v = one->skin()->vertexBuffer.vertices[i];
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u)) << flags;
        }
        EXPECT_NEAR(thickness(one, 0), 32.0f, DECO_EPS) << flags;
    }
}

TEST_F(Decos, NudgesTextureScaleAndDepthMapping) {
    Terrain* t = flatTerrain(64);
    TerrainDeco* d = addDeco(t, 4, 8);
    d->skinNudgeAbs[1] = 5.0f;
    d->skinNudge[1] = 10.0f;
    d->skinTexScale[0] = 2.0f;
    d->onEdited();
    // The nudge moves both vertices along the normal by the profile's share of skinNudge plus
    // skinNudgeAbs; gluing still puts the un-nudged first point on its sample.
    for (int k = 0; k < 4; ++k) {
        const float f = std::sin(1.5707964f * static_cast<float>(k) / 3.0f);
        EXPECT_NEAR(world(d, nearVertex(d, k)).y, 100.0f + 5.0f + 10.0f * f, DECO_EPS) << k;
    }
    // u follows the absolute sample position: 16 units per sample over a 256-wide texture,
    // stretched twice; with bit 9 it starts at 0.
    const float u0 = 16.0f * static_cast<float>(d->skinStartingSegment) / 256.0f / 2.0f;
    EXPECT_NEAR(nearVertex(d, 0).u, u0, 1e-5f);
    EXPECT_NEAR(nearVertex(d, 3).u - nearVertex(d, 0).u, 3.0f * 16.0f / 512.0f, 1e-5f);
    d->skinFlags |= 512;
    d->onEdited();
    EXPECT_NEAR(nearVertex(d, 0).u, 0.0f, 1e-6f);
    EXPECT_NEAR(farVertex(d, 3).u, 3.0f * 16.0f / 512.0f, 1e-5f);

    // With bits 0, 7 and 8 the far v grows with the band's depth: 90 deep at sample 0 (bottom
    // 10), over a 32-high frameQuad.
    TerrainDeco* deep = addDeco(t, 3, 1 | 128 | 256);
    for (int k = 0; k < 3; ++k) {
        const int32_t sample = deep->skinStartingSegment + k;
        const float depth = 100.0f - t->heights[1][sample];
        EXPECT_NEAR(farVertex(deep, k).v, depth / 32.0f, 1e-4f) << k;
        EXPECT_FLOAT_EQ(nearVertex(deep, k).v, frameQuad.uvTop);
    }
}

TEST_F(Decos, TheStripIsCentredOnTheSampleUnderTheDeco) {
    Terrain* t = addTerrain(512);
    TerrainDeco* d = addDeco(t, 64, 28);
    EXPECT_EQ(d->skinStartingSegment, 223);
    // The strip's vertices are centred on the skin's origin, its bounds its size.
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 128; ++i) {
        minX = std::min(minX, d->skin()->vertexBuffer.vertices[i].x);
        maxX = std::max(maxX, d->skin()->vertexBuffer.vertices[i].x);
    }
    EXPECT_NEAR(minX, -maxX, DECO_EPS);
    EXPECT_NEAR(d->skin()->width, 63.0f * 16.0f, DECO_EPS);

    // Moved 160 to the right, the strip starts ten samples later; a strip at the terrain's
    // end starts before its first sample and continues level beyond it.
    d->setPosition(V3(160.0f, 0.0f, 0.0f));
    d->onEdited();
    EXPECT_EQ(d->skinStartingSegment, 233);
    d->setPosition(V3(-5000.0f, 0.0f, 0.0f));
    d->onEdited();
    EXPECT_EQ(d->skinStartingSegment, -32);
    EXPECT_NEAR(world(d, nearVertex(d, 32)).y, t->heights[0][0], DECO_EPS);
    EXPECT_NEAR(world(d, nearVertex(d, 0)).y, t->heights[0][0], DECO_EPS);
    EXPECT_NEAR(world(d, nearVertex(d, 0)).x, t->getVertexWorld(0, -32).x, DECO_EPS);
}

TEST_F(Decos, EditorKeysChangeTheStrip) {
    Terrain* t = flatTerrain(64);
    TerrainDeco* d = addDeco(t, 6, 0);
    setEditing(true);

    // A lowers the count to no less than 4 and lifts smaller counts to 4; Q has no upper bound.
    const struct {
        int from;
        int key;
        int to;
    } counts[] = {{6, key::DIK_A, 5}, {5, key::DIK_A, 4}, {4, key::DIK_A, 4},
                  {2, key::DIK_A, 4}, {4, key::DIK_Q, 5}, {600, key::DIK_Q, 601}};
    for (const auto& c : counts) {
        d->skinSegments = c.from;
        EXPECT_TRUE(pressKey(d, c.key));
        EXPECT_EQ(d->skinSegments, c.to) << c.from;
        // Every change rebuilds the strip.
        EXPECT_EQ(pairs(d), c.to);
    }
    d->skinSegments = 6;

    // Z steps the profile bits, C the side bits; the other bits stay.
    d->skinFlags = 256;
    std::vector<int> profile;
    for (int i = 0; i < 4; ++i) {
        pressKey(d, key::DIK_Z);
        profile.push_back(d->skinFlags);
    }
    EXPECT_EQ(profile, (std::vector<int>{256 | 8, 256 | 16, 256 | 24, 256}));
    std::vector<int> side;
    for (int i = 0; i < 4; ++i) {
        pressKey(d, key::DIK_C);
        side.push_back(d->skinFlags);
    }
    EXPECT_EQ(side, (std::vector<int>{256 | 3, 256 | 2, 256 | 1, 256}));
    pressKey(d, key::DIK_X);
    EXPECT_EQ(d->skinFlags, 256 | 4);
    pressKey(d, key::DIK_X);
    EXPECT_EQ(d->skinFlags, 256);
    // With a modifier Z, X and C are not the strip's.
    pressKey(d, key::DIK_Z, QelInput::MOD_CTRL);
    EXPECT_EQ(d->skinFlags, 256);

    // W and S nudge: alone the constant nudge, with Shift the profiled one.
    pressKey(d, key::DIK_W);
    pressKey(d, key::DIK_W);
    pressKey(d, key::DIK_S, QelInput::MOD_SHIFT);
    EXPECT_FLOAT_EQ(d->skinNudgeAbs[1], 2.0f);
    EXPECT_FLOAT_EQ(d->skinNudge[1], -1.0f);
    EXPECT_NEAR(world(d, nearVertex(d, 0)).y, 101.0f, DECO_EPS);

    // Ctrl+T hands the editor the terrain.
    EXPECT_TRUE(pressKey(d, key::DIK_T, QelInput::MOD_CTRL));
    EXPECT_EQ(events->pFocus.get(), t);

    // While the level is played the keys are not the strip's.
    setEditing(false);
    pressKey(d, key::DIK_Q);
    EXPECT_EQ(d->skinSegments, 6);
}

TEST_F(Decos, CtrlTWithoutATerrainGoesOn) {
    Terrain* t = flatTerrain(8);
    TerrainDeco* d = addDeco(t, 4, 0);
    d->pTerrain.set(nullptr);
    d->pendingDelete = false;
    setEditing(true);
    QelBase* before = events->pFocus.get();
    pressKey(d, key::DIK_T, QelInput::MOD_CTRL);
    EXPECT_EQ(events->pFocus.get(), before);
}

// A terrain edit ends with event 8 about the terrain; the strip hears of it through its
// reference and follows.
TEST_F(Decos, ATerrainEditRebuildsItsStrips) {
    Terrain* t = flatTerrain(64);
    TerrainDeco* grass = addDeco(t, 8, 28);
    TerrainDeco* earth = addDeco(t, 64, 261);
    const int32_t sample = grass->skinStartingSegment + 3;
    t->setHeight(sample, 180.0f, Terrain::KEEP_HEIGHT);
    events->sendEvent(EVENT_VALUE_CHANGED, t, nullptr);
    EXPECT_NEAR(world(grass, nearVertex(grass, 3)).y, 180.0f, DECO_EPS);
    const int k = sample - earth->skinStartingSegment;
    EXPECT_NEAR(world(earth, nearVertex(earth, k)).y, 180.0f, DECO_EPS);
    EXPECT_NEAR(world(earth, farVertex(earth, k)).y, t->heights[1][sample], DECO_EPS);
}

TEST_F(Decos, StripsDieWithTheirTerrain) {
    Terrain* t = flatTerrain(16);
    TerrainDeco* a = addDeco(t, 8, 0);
    TerrainDeco* b = addDeco(t, 8, 1);
    A99Object* other = addObject();
    addPig();
    t->pendingDelete = true;
    frame();
    frame();
    std::vector<QelBase*> left = children(controller->objectList);
    EXPECT_EQ(std::count(left.begin(), left.end(), static_cast<QelBase*>(a)), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), static_cast<QelBase*>(b)), 0);
    EXPECT_EQ(left, std::vector<QelBase*>{other});
}

// A long strip draws only the pairs whose samples lie in the view, plus four on each side.
TEST_F(Decos, ADrawSendsOnlyThePairsInView) {
    Terrain* t = addTerrain(512);
    TerrainDeco* d = addDeco(t, 512, 261);
    Camera* camera = controller->contextGame->pCamera;
    ASSERT_NE(camera, nullptr);

    const struct {
        const char* name;
        float cameraX;
        bool atFirst;
        bool atLast;
    } views[] = {
        {"middle", 0.0f, false, false}, {"left end", -4000.0f, true, false}, {"right end", 4000.0f, false, true}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        camera->position.x = camera->lookAt.x = view.cameraX;
        const ViewRect rect = camera->getViewRectAtDepth(0.0f);
        const int32_t first = std::max(t->getSegmentIndex(rect.left) - 4, d->skinStartingSegment);
        const int32_t last = std::min(t->getSegmentIndex(rect.right) + 4, d->skinStartingSegment + 511);
        draws.clear();
        d->skin()->draw(d);
        ASSERT_EQ(draws.draws.size(), 1u);
        const auto& sent = draws.draws[0];
        EXPECT_EQ(sent.type, 4);
        EXPECT_EQ(sent.texture, texture.get());
        ASSERT_EQ(static_cast<int32_t>(sent.vertices.size()), 2 * (last - first + 1));
        const Vertex& head = sent.vertices.front();
        const Vertex& tail = sent.vertices[sent.vertices.size() - 2];
        EXPECT_NEAR(world(d, head).x, t->getVertexWorld(0, first).x, DECO_EPS);
        EXPECT_NEAR(world(d, tail).x, t->getVertexWorld(0, last).x, DECO_EPS);
        // Far fewer than the whole strip, and the strip's ends only at its ends.
        EXPECT_LT(sent.vertices.size(), 200u);
        EXPECT_EQ(first == d->skinStartingSegment, view.atFirst);
        EXPECT_EQ(last == d->skinStartingSegment + 511, view.atLast);
    }

    // A view beside the strip draws nothing.
    TerrainDeco* shortStrip = addDeco(t, 8, 0);
    camera->position.x = camera->lookAt.x = 3000.0f;
    draws.clear();
    shortStrip->skin()->draw(shortStrip);
    EXPECT_TRUE(draws.draws.empty());
}

TEST_F(Decos, PickingHitsTheStripBetweenItsEdges) {
    Terrain* t = flatTerrain(64);
    TerrainDeco* d = addDeco(t, 8, 0);
    TerrainSkin* s = d->skin();
    const Vertex& a = nearVertex(d, 3);
    EXPECT_TRUE(s->isPointInside(a.x + 1.0f, a.y + 16.0f));
    EXPECT_TRUE(s->isPointInside(a.x + 1.0f, a.y + 31.0f));
    EXPECT_FALSE(s->isPointInside(a.x + 1.0f, a.y));
    EXPECT_FALSE(s->isPointInside(a.x + 1.0f, a.y - 1.0f));
    // Hanging strips: the far edge is below.
    TerrainDeco* h = addDeco(t, 8, 1);
    const Vertex& b = nearVertex(h, 3);
    EXPECT_TRUE(h->skin()->isPointInside(b.x, b.y - 16.0f));
    EXPECT_FALSE(h->skin()->isPointInside(b.x, b.y + 16.0f));
}

TEST_F(Decos, TheBrowserSetsTheFrame) {
    Terrain* t = flatTerrain(8);
    TerrainDeco* d = addDeco(t, 4, 5);
    QelBase** field = nullptr;
    RuntimeClass* resourceClass = nullptr;
    ASSERT_TRUE(d->getBrowsableResource(&field, &resourceClass));
    EXPECT_EQ(*field, &frameQuad);
    EXPECT_EQ(resourceClass, Quad::classDescriptor());
}

TEST_F(Decos, AStripWithoutItsFrameDrawsNothingAndSaysSo) {
    Terrain* t = flatTerrain(8);
    TerrainDeco* d = addDeco(t, 4, 0);
    ASSERT_TRUE(d->hasPicture());
    d->pSkinRefQuad = nullptr;
    d->onEdited();
    d->onEdited();
    draws.clear();
    d->skin()->draw(d);
    EXPECT_TRUE(draws.draws.empty());
    EXPECT_FALSE(d->hasPicture()) << "the editor shows it by its icon";
    int said = 0;
    for (const std::string& line : logLines())
        said += line.find("has no frame") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(Decos, ConstructRefusesANullFrameOrNoPairs) {
    Terrain* t = flatTerrain(8);
    auto* d = new TerrainDeco();
    server->registerObject(d, 0);
    EXPECT_FATAL(d->local_construct(t, nullptr, 4, 0), "Statement: pSkinRefQuad!=NULL.*Function: local_construct");
    EXPECT_FATAL(d->local_construct(t, &frameQuad, 0, 0), "Statement: skinSegments>0.*Function: local_construct");
}

// A deco as the editor's class list placed it until it built first, before its construct call,
// has no terrain, no frame and no pairs: it is copied and read back as it is and draws nothing
// (the editor shows it by its icon). A strip whose count a level file gives as 0 is empty rather
// than the end of the program; a negative count is still refused. Its construct call builds it
// afterwards.
TEST_F(Decos, ADecoOfNoPairsIsKeptEmptyAndCanBeBuiltLater) {
    Terrain* t = flatTerrain(16);
    auto* fresh = new TerrainDeco();
    server->registerObject(fresh, 0);
    controller->objectList->netAdd(fresh);
    fresh->netCallNetPostReplicate();
    fresh->netCallNetPostReplicateGlobal();
    // A copy of a registered object is registered: it goes into the level with the rest.
    auto* copy = static_cast<TerrainDeco*>(PacketMemory::copyObject(fresh));
    ASSERT_NE(copy, nullptr);
    controller->objectList->add(copy);
    EXPECT_EQ(copy->skinSegments, 0);
    EXPECT_EQ(copy->pTerrain.get(), nullptr);

    EXPECT_TRUE(readAsFileBrings(fresh, "skinSegments", 0));
    EXPECT_FALSE(readAsFileBrings(fresh, "skinSegments", -1));
    TerrainDeco* emptied = addDeco(t, 4, 0);
    ASSERT_TRUE(readAsFileBrings(emptied, "skinSegments", 0));
    emptied->onEdited();
    EXPECT_EQ(pairs(emptied), 0);
    for (TerrainDeco* d : {fresh, emptied}) {
        draws.clear();
        d->skin()->draw(d);
        EXPECT_TRUE(draws.draws.empty());
        EXPECT_FALSE(d->skin()->isPointInside(0.0f, 0.0f));
        EXPECT_FALSE(d->hasPicture());
    }

    fresh->sendConstruct(t, &frameQuad, 8, 0);
    fresh->onEdited();
    EXPECT_EQ(pairs(fresh), 8);
    EXPECT_NEAR(world(fresh, nearVertex(fresh, 0)).y, 100.0f, DECO_EPS);
    EXPECT_TRUE(fresh->hasPicture());
    // Along a ground of no samples (one not yet built either) it has nothing to lay.
    auto* bare = new Terrain();
    server->registerObject(bare, 0);
    controller->objectList->netAdd(bare);
    fresh->pTerrain.set(bare);
    fresh->onEdited();
    EXPECT_FALSE(fresh->hasPicture());
}

// Ctrl+V on an object whose copy cannot be read back (a count a program bug left outside what a
// deco may hold) copies nothing, says so on the console naming the class by its name, and the
// level goes on.
TEST_F(Decos, ACopyThatCannotBeMadeIsSaidOnTheConsole) {
    Terrain* t = flatTerrain(16);
    TerrainDeco* d = addDeco(t, 4, 0);
    setEditing(true);
    d->skinSegments = -1;
    const int decos = countMapped(TerrainDeco::classDescriptor());
    pressKey(d, key::DIK_V, QelInput::MOD_CTRL);
    EXPECT_EQ(countMapped(TerrainDeco::classDescriptor()), decos);
    EXPECT_EQ(controller->objectList->count(), 2);
    const std::vector<std::string> lines = consoleLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "Could not copy an object of class 'TerrainDeco': 'skinSegments' is -1, outside 0 to 65536");
    d->skinSegments = 4;
    frame();
}
