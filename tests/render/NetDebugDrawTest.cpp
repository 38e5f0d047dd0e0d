/*
 * Checks the network statistics overlay by replacing the global drawer with one that records texts
 * and graphs. The fixture registers the classes, puts the recorder in and restores the former
 * drawer at the end. StatsRole supplies a connection with a chosen history, so the layout and the
 * scaling can be compared with exact numbers. The last test puts the registered OpenGL drawer back
 * and reads pixels from the window instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "EngineFixture.h"
#include "engine/Qel.h"
#include "engine/UColor.h"
#include "net/NetClasses.h"
#include "net/NetConnection.h"
#include "net/NetDebugDraw.h"
#include "net/NetRole.h"
#include "object/ObjectClasses.h"
#include "object/RuntimeClass.h"
#include "object/RuntimeClassManager.h"
#include "render/NetDebugDrawGL.h"
#include "render/QelGraphics.h"
#include "render/RenderClasses.h"
#include "scene/SceneClasses.h"

namespace {

// Keeps what the overlay and the graphs hand to the drawer.
struct RecordingDrawer : NetDebugDraw {
    struct Text {
        float x, y, z;
        std::string text;
    };
    // The font is ignored, so the tests can pass a null one while this drawer is set.
    void drawText(FontQuad*, float x, float y, float z, const UString& text) override {
        texts.push_back({x, y, z, text});
    }
    void drawGraph(FontQuad*, const NetGraph& graph) override { graphs.push_back(graph); }
    std::vector<Text> texts;
    std::vector<NetGraph> graphs;
};

// A role with a loopback endpoint whose history holds the given bytes-in values, oldest first.
struct StatsRole : NetRole {
    // 0x7F000001 is 127.0.0.1. The connection is marked as owned by the role, and the tests do not
    // delete it themselves.
    StatsRole() : NetRole("BramboXmasdemo", 1.11, "Player", 0, true) {
        connection = new NetConnection(NetAddress(0x7F000001u, 0));
        bOwnsConnection = true;
        setCurrent(nullptr);
    }
    void setHistory(const std::vector<int>& bytesIn) {
        // The history holds raw pointers made with new, so clearing the list alone would leak the
        // old entries.
        for (NetStats* s : connection->history)
            delete s;
        connection->history.clear();
        for (int v : bytesIn) {
            connection->history.push_back(new NetStats(0.0));
            connection->history.back()->bytesIn = v;
        }
    }
};

class NetOverlay : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registration comes before the recorder is set, because it installs the OpenGL drawer.
        // That drawer is then what set() returns into previous, and the last test depends on it.
        u3test::registerClasses(
            {registerObjectClasses, registerNetClasses, registerSceneClasses, registerRenderClasses});
        previous = NetDebugDraw::set(&recorder);
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the global pointer must stop referring to
        // it before the fixture is destroyed.
        NetDebugDraw::set(previous);
        EngineTest::TearDown();
    }
    RecordingDrawer recorder;
    NetDebugDraw* previous = nullptr;
};

} // namespace

TEST_F(NetOverlay, StatsNeedDebugFlag512AndRunDownTheScreen) {
    StatsRole role;
    role.setHistory({5, 7});
    // 511 has each of the nine lower bits set and only lacks 512, so none of the lower flags may
    // bring up the overlay.
    qel->debugLevel = 511;
    role.drawStats(10, 200, 0, nullptr);
    EXPECT_TRUE(recorder.texts.empty());
    EXPECT_TRUE(recorder.graphs.empty());

    // Counts are matched to classes by their position in classArray, so the array is sorted before
    // slot 0 is paired with a class name.
    RuntimeClassManager::getInstance()->sortClasses();
    const auto& classes = RuntimeClassManager::getInstance()->classArray;
    ASSERT_FALSE(classes.empty());
    role.rpcCountsLastTick[0] = 3;
    qel->debugLevel = 512 | 1;
    role.drawStats(10, 200, 0, nullptr);
    // Stops the test here if too little was drawn, as the front and back entries are read next.
    ASSERT_GT(recorder.texts.size(), 10u);
    EXPECT_EQ(recorder.texts.front().text, formatString("hostUID: %08x", (unsigned)role.hostUID));
    // The first line lies 20 below the given y of 200. World y grows upwards, so each later line
    // must have a smaller y.
    EXPECT_FLOAT_EQ(recorder.texts.front().y, 180);
    for (size_t i = 0; i < recorder.texts.size(); ++i) {
        EXPECT_FLOAT_EQ(recorder.texts[i].x, 10);
        if (i > 0) {
            EXPECT_LT(recorder.texts[i].y, recorder.texts[i - 1].y) << recorder.texts[i].text;
        }
    }
    auto has = [&](const std::string& t) {
        for (const auto& line : recorder.texts)
            if (line.text == t)
                return true;
        return false;
    };
    EXPECT_TRUE(has("--- SERVER objectMap (0) ---"));
    EXPECT_TRUE(has("--- 0 NODES ---"));
    // The count of 3 put into slot 0 must come out as the very last line, after the object
    // listings.
    EXPECT_EQ(recorder.texts.back().text, "3 x " + std::string(classes[0]->name.c_str()));

    ASSERT_EQ(recorder.graphs.size(), 3u);
    const char* titles[] = {"bytes in", "bytes out", "resends"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(recorder.graphs[i].title, titles[i]);
        // The graphs stand 100 apart and are 98 wide, which leaves a gap of 2: 10 to 108, 110 to
        // 208 and 210 to 308.
        EXPECT_FLOAT_EQ(recorder.graphs[i].x0, 10 + 100 * i);
        EXPECT_FLOAT_EQ(recorder.graphs[i].x1, 10 + 100 * i + 98);
        EXPECT_GT(recorder.graphs[i].y0, recorder.graphs[i].y1);
    }
}

TEST_F(NetOverlay, GraphScalesTheHistoryIntoItsBox) {
    StatsRole role;
    role.setHistory({7});
    role.connection->drawGraph(nullptr, 0, 100, 300, 0, "in", NetStats::BYTES_IN);
    EXPECT_TRUE(recorder.graphs.empty()); // one second is no graph

    const std::vector<int> values = {0, 100, 40, 20};
    role.setHistory(values);
    // The box runs from its top left corner (0, 100) to its bottom right corner (300, 0).
    role.connection->drawGraph(nullptr, 0, 100, 300, 0, "in", NetStats::BYTES_IN);
    ASSERT_EQ(recorder.graphs.size(), 1u);
    const NetGraph& g = recorder.graphs[0];
    ASSERT_EQ(g.xs.size(), values.size());
    EXPECT_FLOAT_EQ(g.xs.front(), 0);
    EXPECT_FLOAT_EQ(g.xs.back(), 300);
    // With a maximum of 100 and a height of 100, the values 0, 100, 40 and 20 land at y 0, 80, 32
    // and 16. The x positions must rise strictly from edge to edge.
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(g.xs[i], g.xs[i - 1]);
        }
        // The largest value reaches four fifths of the height; zero lies on the bottom edge.
        EXPECT_NEAR(g.ys[i], values[i] / 100.0 * 80.0, 1e-3);
    }
    EXPECT_EQ(g.maximum, 100);
    // The value reported is the last but one, 40, and not the newest entry, 20.
    EXPECT_EQ(g.lastValue, 40);

    // An all-zero history stays on the bottom edge instead of dividing by zero.
    role.setHistory({0, 0, 0});
    role.connection->drawGraph(nullptr, 0, 100, 300, 0, "in", NetStats::BYTES_IN);
    ASSERT_EQ(recorder.graphs.size(), 2u);
    for (float y : recorder.graphs[1].ys)
        EXPECT_FLOAT_EQ(y, 0);
}

TEST_F(NetOverlay, TheRegisteredDrawerPaintsTheGraphInAWindow) {
    // The render library's registration function handed the network library its drawer; run
    // again, it leaves a drawer set since in place.
    ASSERT_NE(dynamic_cast<NetDebugDrawGL*>(previous), nullptr);
    registerRenderClasses();
    EXPECT_EQ(NetDebugDraw::get(), &recorder);
    NetDebugDraw::set(previous);
    StatsRole role;
    role.setHistory({100, 100, 100});
    // A black background gives the pixel checks below a known colour to tell the yellow lines
    // from.
    qel->graphics->clear(UColor(0, 0, 0, 255));
    // A box 201 x 100 units; the flat line of the largest value lies 80 above the bottom.
    role.connection->drawGraph(nullptr, -100.5f, 49.5f, 100.5f, -50.5f, "in", NetStats::BYTES_IN);
    // The bottom edge is at -50.5, so the line of the maximum is at -50.5 + 80 = 29.5. The left
    // edge of the box is yellow too, while points below and above the line stay black.
    EXPECT_TRUE(pixelNear(worldPixel(0, 29.5f), {255, 255, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(-100.5f, 0), {255, 255, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(0, 0), {0, 0, 0}));
    EXPECT_TRUE(pixelNear(worldPixel(0, 40), {0, 0, 0}));
}
