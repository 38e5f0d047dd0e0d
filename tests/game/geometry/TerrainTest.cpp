#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "HeadlessLevel.h"
#include "engine/Angles.h"
#include "engine/QelInput.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/Terrain.h"
#include "object/Event.h"
#include "net/PacketMemory.h"
#include "object/Packet.h"
#include "render/VertexBuffer.h"

namespace {

class Terrains : public u3test::HeadlessLevel {
protected:
    Terrain* addTerrain(int32_t n, int32_t w, V3 at = V3(0.0f, 0.0f, 0.0f)) {
        Terrain* terrain = new Terrain();
        server->registerObject(terrain, 0);
        controller->objectList->netAdd(terrain);
        terrain->setPosition(at);
        terrain->sendConstruct(n, w);
        terrain->netCallNetPostReplicate();
        return terrain;
    }
    std::vector<float> line(Terrain* t, int which) {
        return std::vector<float>(t->heights[which], t->heights[which] + t->segments);
    }
    void setLine(Terrain* t, int which, const std::vector<float>& values) {
        for (size_t i = 0; i < values.size(); ++i)
            t->setHeight(static_cast<int32_t>(i), which == 0 ? values[i] : Terrain::KEEP_HEIGHT,
                         which == 1 ? values[i] : Terrain::KEEP_HEIGHT);
    }
    // The mouse moves from one local point to another over the terrain with these keys held.
    void drag(Terrain* t, V3 from, V3 to, const std::vector<int>& keys, int modifiers = QelInput::MOD_NONE) {
        setMouse(t->local2world(from), t->local2world(to));
        send(t, EVENT_POINTER_MOVED, keys, modifiers);
    }
};

} // namespace

TEST_F(Terrains, TheDefaultGroundIsACosineValleyOnAnEvenlySpacedHull) {
    Terrain* t = addTerrain(512, 16);
    EXPECT_EQ(t->segments, 512);
    EXPECT_FLOAT_EQ(t->totalWidth, 8176.0f);
    EXPECT_FLOAT_EQ(t->getVertexWorld(0, 0).x, -4088.0f);
    EXPECT_FLOAT_EQ(t->getVertexWorld(0, 511).x, 4088.0f);
    EXPECT_EQ(t->getSegmentIndex(0.0f), 255);
    EXPECT_FLOAT_EQ(t->heights[0][0], 700.0f);
    EXPECT_FLOAT_EQ(t->heights[0][511], 700.0f);
    EXPECT_NEAR(t->heights[0][1], 699.98f, 0.005f);
    EXPECT_NEAR(t->heights[0][255], 100.01f, 0.005f);
    EXPECT_NEAR(t->heights[0][256], 100.01f, 0.005f);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(t->heights[1][i], 0.0f) << i;
    EXPECT_FLOAT_EQ(t->totalHeight, 700.0f);
    EXPECT_EQ(t->material, A99Object::MATERIAL_SNOW);

    // The hull runs along the top line, left to right, and is in the level's hull list.
    Hull* hull = t->pHull;
    ASSERT_NE(hull, nullptr);
    EXPECT_TRUE(hull->bEvenlySpaced);
    EXPECT_EQ(hull->parent, controller->hullList);
    ASSERT_EQ(hull->vertices.count(), 512);
    ASSERT_EQ(hull->segments.count(), 511);
    for (int i = 0; i < 512; i += 73) {
        EXPECT_FLOAT_EQ(hull->getVertex(i)->vertex.x, -4088.0f + 16.0f * i);
        EXPECT_FLOAT_EQ(hull->getVertex(i)->vertex.y, t->heights[0][i]);
    }
    for (int i = 0; i < 511; i += 50)
        EXPECT_GT(hull->getSegment(i)->normal.y, 0.0f) << i;

    // The samples follow the terrain's position.
    Terrain* moved = addTerrain(3, 100, V3(1000, 50, 0));
    EXPECT_FLOAT_EQ(moved->getVertexWorld(1, 2).x, 1100.0f);
    EXPECT_FLOAT_EQ(moved->getVertexWorld(1, 2).y, 50.0f);
    EXPECT_FLOAT_EQ(moved->getVertexWorld(0, 5).x, 1400.0f); // level beyond the ends
    EXPECT_FLOAT_EQ(moved->getVertexWorld(0, 5).y, moved->heights[0][2] + 50.0f);
    EXPECT_EQ(moved->getSegmentIndex(-5000.0f), 0);
    EXPECT_EQ(moved->getSegmentIndex(5000.0f), 2);
}

TEST_F(Terrains, SettingHeightsKeepsTheBottomBelowAndMovesTheHull) {
    Terrain* t = addTerrain(16, 16);
    t->setHeight(5, 50.0f, 80.0f);
    EXPECT_FLOAT_EQ(t->heights[0][5], 50.0f);
    EXPECT_FLOAT_EQ(t->heights[1][5], 50.0f);
    EXPECT_FLOAT_EQ(t->pHull->getVertex(5)->vertex.y, 50.0f);
    EXPECT_FLOAT_EQ(t->pHull->getSegment(4)->dV.y, 50.0f - t->heights[0][4]);

    // -9999 keeps a line; indices are clamped into the terrain.
    t->setHeight(5, Terrain::KEEP_HEIGHT, -20.0f);
    EXPECT_FLOAT_EQ(t->heights[0][5], 50.0f);
    EXPECT_FLOAT_EQ(t->heights[1][5], -20.0f);
    t->setHeight(-7, 123.0f, Terrain::KEEP_HEIGHT);
    EXPECT_FLOAT_EQ(t->heights[0][0], 123.0f);
    t->setHeight(99, 321.0f, Terrain::KEEP_HEIGHT);
    EXPECT_FLOAT_EQ(t->heights[0][15], 321.0f);
    t->setHeight(3, 900.0f, Terrain::KEEP_HEIGHT);
    EXPECT_FLOAT_EQ(t->totalHeight, 900.0f + 20.0f);

    // A flat line has upward normals and heading 0; a rise of 32 over two intervals is 45°.
    setLine(t, 0, std::vector<float>(16, 200.0f));
    setLine(t, 1, std::vector<float>(16, 0.0f));
    EXPECT_FLOAT_EQ(t->normals[0][7].y, 1.0f);
    EXPECT_FLOAT_EQ(t->headings[0][7], 0.0f);
    EXPECT_NEAR(t->headings[1][7], 0.0f, 1e-6f);
    t->setHeight(8, 232.0f, 32.0f);
    EXPECT_FLOAT_EQ(t->headings[0][7], PI / 4);
    EXPECT_NEAR(t->headings[1][7], PI / 4, 1e-6f);
    EXPECT_NEAR(t->normals[0][7].x, -std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(t->normals[1][7].y, std::sqrt(0.5f), 1e-6f);
    // The end samples take a one-sided difference.
    t->setHeight(15, 216.0f, Terrain::KEEP_HEIGHT);
    EXPECT_FLOAT_EQ(t->headings[0][15], std::atan2(16.0f, 32.0f));
}

TEST_F(Terrains, HeightQueriesClampAtTheEndsAndTurnTheShortWay) {
    Terrain* t = addTerrain(3, 100, V3(1000, 5, 0));
    setLine(t, 0, {10, 50, 30});
    struct Case {
        float x;
        float top;
    };
    for (const Case& c :
         {Case{800, 15}, Case{900, 15}, Case{950, 35}, Case{1050, 45}, Case{1100, 35}, Case{1500, 35}}) {
        float top = 0;
        t->getHeightAt(c.x, &top, nullptr, nullptr);
        EXPECT_FLOAT_EQ(top, c.top) << c.x;
    }
    t->headings[0][1] = 3.0f;
    t->headings[0][2] = -3.0f;
    float heading = 0;
    t->getHeightAt(1050, nullptr, nullptr, &heading);
    EXPECT_NEAR(std::fabs(heading), PI, 1e-5f);
    t->getHeightAt(1075, nullptr, nullptr, &heading);
    EXPECT_NEAR(heading, -3.0f - (PI - 3.0f) / 2, 1e-5f);
}

TEST_F(Terrains, FewerThanTwoSamplesBecomeTwoAndASecondConstructionIsRefused) {
    Terrain* t = addTerrain(1, 16);
    EXPECT_EQ(t->segments, 2);
    EXPECT_FLOAT_EQ(t->totalWidth, 16.0f);
    float top = -1;
    t->getHeightAt(0.0f, &top, nullptr, nullptr);
    EXPECT_FLOAT_EQ(top, 700.0f);

    Hull* hull = t->pHull;
    float* heights = t->heights[0];
    t->sendConstruct(64, 8);
    EXPECT_EQ(t->segments, 2);
    EXPECT_EQ(t->heights[0], heights);
    EXPECT_EQ(t->pHull, hull);
    EXPECT_EQ(hull->vertices.count(), 2);
    bool logged = false;
    for (const std::string& line : logLines())
        logged = logged || line.find("second construction") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(Terrains, PaintingSetsTheLinesAlongTheMouseAndSelects) {
    Terrain* t = addTerrain(16, 16); // samples at -120, -104, ..., 120
    setEditing(true);
    const float x2 = t->sampleX(2), x5 = t->sampleX(5);
    drag(t, V3(x5, 400, 0), V3(x2, 100, 0), {key::DIK_A});
    for (int i = 2; i <= 5; ++i)
        EXPECT_FLOAT_EQ(t->heights[0][i], 100.0f + 100.0f * (i - 2)) << i;
    EXPECT_EQ(t->selectionStart[0], 0); // the selection starts as (0, 0) and grows
    EXPECT_EQ(t->selectionEnd[0], 5);
    EXPECT_EQ(t->selectionEnd[1], 0);

    // Entering empties both selections; Z paints the bottom at a single sample; D only selects.
    send(t, EVENT_FOCUS_GAINED);
    EXPECT_EQ(t->selectionStart[0], 999999);
    EXPECT_EQ(t->selectionEnd[1], -1);
    drag(t, V3(t->sampleX(9), 10, 0), V3(t->sampleX(9) + 3, 20, 0), {key::DIK_Z});
    EXPECT_FLOAT_EQ(t->heights[1][9], 10.0f); // the previous position's height
    EXPECT_EQ(t->selectionStart[1], 9);
    const std::vector<float> top = line(t, 0), bottom = line(t, 1);
    drag(t, V3(t->sampleX(11), -50, 0), V3(t->sampleX(13), -90, 0), {key::DIK_D});
    EXPECT_EQ(line(t, 0), top);
    EXPECT_EQ(line(t, 1), bottom);
    EXPECT_EQ(t->selectionStart[0], 11);
    EXPECT_EQ(t->selectionEnd[0], 13);
    EXPECT_EQ(t->selectionEnd[1], 13);
    // With a modifier nothing paints; Shift+D empties the selections.
    drag(t, V3(x2, 0, 0), V3(x5, 0, 0), {key::DIK_A}, QelInput::MOD_SHIFT);
    EXPECT_EQ(line(t, 0), top);
    send(t, EVENT_KEY, {key::DIK_D}, QelInput::MOD_SHIFT);
    EXPECT_EQ(t->selectionStart[0], 999999);
    EXPECT_EQ(t->selectionStart[1], 999999);
}

TEST_F(Terrains, SmoothingWithCtrlSpreadsOverBothWholeLines) {
    Terrain* t = addTerrain(12, 16);
    setEditing(true);
    std::vector<float> top(12), bottom(12);
    for (int i = 0; i < 12; ++i) {
        top[i] = i % 2 ? 300.0f : 200.0f;
        bottom[i] = i % 3 ? 0.0f : -60.0f;
    }
    setLine(t, 0, top);
    setLine(t, 1, bottom);

    // Empty selections: S changes nothing.
    send(t, EVENT_FOCUS_GAINED);
    pressKey(t, key::DIK_S);
    EXPECT_EQ(line(t, 0), top);
    EXPECT_EQ(line(t, 1), bottom);

    // Ctrl+S, then S twice: three passes over both whole lines, each sample from the mean of
    // its already smoothed left neighbour and its right one.
    pressKey(t, key::DIK_S, QelInput::MOD_CTRL);
    pressKey(t, key::DIK_S);
    pressKey(t, key::DIK_S);
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 1; i <= 10; ++i) {
            top[i] = (top[i - 1] + top[i + 1]) / 2.0f;
            bottom[i] = (bottom[i - 1] + bottom[i + 1]) / 2.0f;
        }
    EXPECT_EQ(line(t, 0), top);
    EXPECT_EQ(line(t, 1), bottom);
}

namespace {

// The bytes of a saved level.
std::string levelBytes(MyServer* s) {
    std::unique_ptr<Packet> state(s->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    return std::string(reinterpret_cast<const char*>(state->start), state->length);
}

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

TEST_F(Terrains, AHullAndTheDefaultTerrainSurviveASavedStateBitForBit) {
    Terrain* terrain = addTerrain(512, 16, V3(0, -300, 0));
    A99Object* block = addObject(V3(500, 900, 0));
    A99Object::createHull(block);
    for (V3 p : {V3(0, 0, 0), V3(0, 40, 0), V3(70, 40, 0), V3(70, -3, 0), V3(140, -3, 0)})
        block->pHull->addVertex(p.x, p.y, p.z, true);
    block->pHull->bPigOnly = true;
    // A deleted corner leaves an interval that only a recomputation would change: stored values
    // are taken as they are.
    block->pHull->deleteVertex(140, -3, 0);

    std::unique_ptr<Packet> state(server->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    MyServer* fresh = newServer();
    // Loaded as the editor loads it, without the play-time set-up.
    fresh->bEditing = true;
    ASSERT_TRUE(fresh->loadState(state.get()));
    auto loaded = [&](QelBase* o) { return fresh->objectMap.at(o->objectUID); };

    Terrain* t = static_cast<Terrain*>(loaded(terrain));
    ASSERT_NE(t, terrain);
    ASSERT_EQ(t->segments, 512);
    EXPECT_EQ(t->segmentWidth, 16);
    EXPECT_TRUE(sameBits(t->totalWidth, terrain->totalWidth));
    EXPECT_TRUE(sameBits(t->totalHeight, terrain->totalHeight));
    for (int line = 0; line < 2; ++line) {
        EXPECT_EQ(std::memcmp(t->heights[line], terrain->heights[line], 512 * sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(t->normals[line], terrain->normals[line], 512 * sizeof(V3)), 0);
        EXPECT_EQ(std::memcmp(t->headings[line], terrain->headings[line], 512 * sizeof(float)), 0);
    }
    for (Hull* original : {terrain->pHull, block->pHull}) {
        Hull* hull = static_cast<Hull*>(loaded(original));
        EXPECT_EQ(hull->pRef.get(), loaded(original->pRef.get()));
        EXPECT_EQ(hull->bEvenlySpaced, original->bEvenlySpaced);
        EXPECT_EQ(hull->bPigOnly, original->bPigOnly);
        EXPECT_TRUE(sameBits(hull->boundingRadius, original->boundingRadius));
        ASSERT_EQ(hull->segments.count(), original->segments.count());
        for (int i = 0; i < original->segments.count(); ++i) {
            SCOPED_TRACE(i);
            HullSegment* a = original->getSegment(i);
            HullSegment* b = hull->getSegment(i);
            EXPECT_EQ(b->pHull, hull);
            EXPECT_EQ(b->v1.get(), loaded(a->v1.get()));
            EXPECT_EQ(b->prevSegment, a->prevSegment ? loaded(a->prevSegment) : nullptr);
            EXPECT_EQ(b->nextSegment, a->nextSegment ? loaded(a->nextSegment) : nullptr);
            EXPECT_TRUE(sameBits(b->dV, a->dV) && sameBits(b->along, a->along) && sameBits(b->normal, a->normal));
            EXPECT_TRUE(sameBits(b->length, a->length));
            EXPECT_TRUE(sameBits(b->collisionLengthMin, a->collisionLengthMin));
            EXPECT_TRUE(sameBits(b->collisionLengthMax, a->collisionLengthMax));
            EXPECT_TRUE(sameBits(b->alongDirection, a->alongDirection));
            EXPECT_TRUE(sameBits(b->normalDirection, a->normalDirection));
            EXPECT_EQ(b->prevJoint, a->prevJoint);
            EXPECT_EQ(b->nextJoint, a->nextJoint);
        }
    }
    EXPECT_FLOAT_EQ(static_cast<Hull*>(loaded(block->pHull))->getSegment(2)->collisionLengthMax, 43.125f);
    // The loaded hull is in the loaded level's hull list.
    GameController* loadedController = static_cast<MyRootObject*>(fresh->root)->gameController;
    EXPECT_EQ(loaded(terrain->pHull)->parent, loadedController->hullList);
    NetRole::setCurrent(nullptr);
    delete fresh;
}

TEST_F(Terrains, DamagedTerrainsInALevelFileAreRefused) {
    Terrain* terrain = addTerrain(64, 16);
    const std::string whole = levelBytes(server);
    // Where the top line's heights begin in the file.
    const std::string heights(reinterpret_cast<const char*>(terrain->heights[0]), 64 * sizeof(float));
    const size_t at = whole.find(heights);
    ASSERT_NE(at, std::string::npos);

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"cut in the heights", whole.substr(0, at + 100), "heights[0]"},
        {"cut in the normals", whole.substr(0, at + 2 * heights.size() + 40), "normals[0]"},
    };
    // Fewer samples than the ground's hull has segments for: the hull is looked up by sample.
    for (int32_t count : {1, 0}) {
        terrain->segments = count;
        cases.push_back({count ? "one sample" : "no samples", levelBytes(server), "a ground of"});
    }
    terrain->segments = 64;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyServer* fresh = newServer();
        UString error;
        EXPECT_FALSE(fresh->loadLevel("./levels/a1.lev", c.bytes.data(), static_cast<int>(c.bytes.size()), &error));
        EXPECT_NE(error.find("./levels/a1.lev"), UString::npos) << error.c_str();
        EXPECT_NE(error.find(c.reason), UString::npos) << error.c_str();
        EXPECT_TRUE(fresh->objectMap.empty());
        NetRole::setCurrent(nullptr);
        delete fresh;
        NetRole::setCurrent(server);
    }
}

// A terrain that a level file holds unbuilt (made without its construct call, as older files may
// hold it) has no samples, no arrays and no hull: a level keeps it so, copied, saved and read
// back, it collides with nothing and draws nothing, and its construct call still builds it
// afterwards.
TEST_F(Terrains, ATerrainNotYetBuiltIsKeptAndCanBeBuiltLater) {
    addTerrain(8, 16);
    auto* fresh = new Terrain();
    server->registerObject(fresh, 0);
    controller->objectList->netAdd(fresh);
    fresh->netCallNetPostReplicate();
    fresh->netCallNetPostReplicateGlobal();
    const int32_t id = fresh->objectUID;

    // A copy of a registered object is registered: it goes into the level with the rest.
    auto* copy = static_cast<Terrain*>(PacketMemory::copyObject(fresh));
    ASSERT_NE(copy, nullptr);
    controller->objectList->add(copy);
    EXPECT_EQ(copy->segments, 0);
    EXPECT_EQ(copy->pHull, nullptr);

    const std::string bytes = levelBytes(server);
    MyServer* loaded = newServer();
    // Read as the editor reads it.
    loaded->bEditing = true;
    UString error;
    ASSERT_TRUE(loaded->loadLevel("./levels/a1.lev", bytes.data(), static_cast<int>(bytes.size()), &error))
        << error.c_str();
    auto* read = dynamic_cast<Terrain*>(loaded->lookupObject(id));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->segments, 0);
    EXPECT_EQ(read->heights[0], nullptr);
    EXPECT_EQ(read->pHull, nullptr);
    float top = -1.0f;
    read->getHeightAt(0.0f, &top, nullptr, nullptr);
    EXPECT_EQ(top, -1.0f);
    // In the editor it has no lines to outline (only the marker every object without a picture
    // gets, so that the designer can find it).
    setEditing(true);
    draws.clear();
    read->renderObject();
    for (const auto& d : draws.draws)
        EXPECT_NE(d.type, PRIM_LINE_STRIP);

    read->sendConstruct(4, 16);
    EXPECT_EQ(read->segments, 4);
    ASSERT_NE(read->pHull, nullptr);
    EXPECT_EQ(read->pHull->segments.count(), 3);
    NetRole::setCurrent(nullptr);
    delete loaded;
    NetRole::setCurrent(server);
}

TEST_F(Terrains, ArraysAreNotReadIntoATerrainThatHasThem) {
    Terrain* terrain = addTerrain(4, 16);
    Packet packet(PACKET_NETWORK | PACKET_DEBUG);
    terrain->netSerialize(&packet);
    packet.rewindToRead();
    float* kept = terrain->heights[0];
    const float first = kept[0];
    terrain->netSerialize(&packet);
    EXPECT_TRUE(packet.failed());
    EXPECT_NE(packet.failure().find("heights[0]"), UString::npos) << packet.failure().c_str();
    EXPECT_EQ(terrain->heights[0], kept);
    EXPECT_EQ(terrain->heights[0][0], first);
}

TEST_F(Terrains, TheEditorDrawsBothLinesAsOneStrip) {
    Terrain* t = addTerrain(4, 10, V3(300, 20, 0));
    t->setHeight(1, 50, -5);
    draws.clear();
    t->renderObject();
    for (const auto& d : draws.draws)
        EXPECT_NE(d.type, PRIM_LINE_STRIP); // not while playing

    setEditing(true);
    draws.clear();
    t->renderObject();
    const u3test::RecordingVertexBuffers::Draw* strip = nullptr;
    for (const auto& d : draws.draws)
        if (d.type == PRIM_LINE_STRIP)
            strip = &d;
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->vertices.size(), 8u);
    // The top line left to right in white, then the bottom line back in grey, in the
    // terrain's frame (the world matrix is loaded for it).
    const float xs[4] = {-15, -5, 5, 15};
    for (int i = 0; i < 4; ++i) {
        const Vertex& top = strip->vertices[i];
        const Vertex& bottom = strip->vertices[4 + i];
        EXPECT_FLOAT_EQ(top.x, xs[i]);
        EXPECT_FLOAT_EQ(top.y, t->heights[0][i]);
        EXPECT_EQ(top.colour.r, 255);
        EXPECT_EQ(top.colour.g, 255);
        EXPECT_FLOAT_EQ(bottom.x, xs[3 - i]);
        EXPECT_FLOAT_EQ(bottom.y, t->heights[1][3 - i]);
        EXPECT_EQ(bottom.colour.r, 128);
        EXPECT_EQ(bottom.colour.a, 255);
    }
    EXPECT_FLOAT_EQ(strip->vertices[6].y, -5.0f);
}
