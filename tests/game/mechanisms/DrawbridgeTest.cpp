#include <cmath>
#include <string>
#include <vector>

#include "PigFixture.h"
#include "engine/Angles.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/mechanisms/Drawbridge.h"
#include "game/world/GameController.h"
#include "render/Skin.h"

using namespace gametest;

namespace {

class Drawbridges : public PigLevel {
protected:
    void SetUp() override {
        PigLevel::SetUp();
        addSkin("drawbridge:0", 384.0f, 48.0f);
        addSkin("drawbridge:1", 64.0f, 384.0f);
        chainSkin = addSkin("fence:5", 32.0f, 16.0f);
        addSound("drawbridgeRaise");
        addSound("drawbridgeLower");
    }
    Drawbridge* addBridge(V3 p, bool lowered = false, float xScale = 1.0f) {
        Drawbridge* bridge = new Drawbridge();
        server->registerObject(bridge, 0);
        controller->objectList->netAdd(bridge);
        bridge->construct();
        bridge->bLowered = lowered;
        bridge->scale.x = xScale;
        bridge->setPosition(p);
        bridge->netPostReplicate();
        return bridge;
    }
    void ticks(Drawbridge* bridge, int n, double dt = DT) {
        for (int i = 0; i < n; ++i) {
            ++engine->frameCounter;
            time += dt;
            bridge->tick(time, dt);
        }
    }
    std::vector<std::string> soundNames() const {
        std::vector<std::string> names;
        for (const PlayedSound& s : playedSounds)
            names.push_back(s.name);
        return names;
    }
    Skin* chainSkin = nullptr;
};

float easedAngle(float from, float to, float t) { return from + (to - from) * (1.0f - std::cos(PI * t)) / 2.0f; }

} // namespace

TEST_F(Drawbridges, TheDeckCarriesOneSegment360LongThatTurnsWithIt) {
    Drawbridge* bridge = addBridge(V3(200.0f, 100.0f, 0.0f));
    std::vector<HullSegment*> segments = segmentsOf(bridge);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0]->v1->vertex, V3(-180.0f, 0.0f, 0.0f));
    EXPECT_EQ(segments[0]->v2->vertex, V3(180.0f, 0.0f, 0.0f));
    EXPECT_EQ(bridge->material, A99Object::MATERIAL_WOOD);
    ticks(bridge, 1);
    // Raised: the far end stands up at 7 pi / 16.
    const V3 end = bridge->local2world(segments[0]->v2->vertex);
    EXPECT_NEAR(end.x, 200.0f + 180.0f * std::cos(1.3744467f), 1e-3f);
    EXPECT_NEAR(end.y, 100.0f + 180.0f * std::sin(1.3744467f), 1e-3f);
}

TEST_F(Drawbridges, AStoredLoweredBridgeStartsRaisedAndIsDownWithinASecond) {
    Drawbridge* bridge = addBridge(V3(0.0f, 0.0f, 0.0f), true);
    ticks(bridge, 1, 0.1);
    EXPECT_NEAR(bridge->rotation.z, easedAngle(1.3744467f, 0.0f, 0.1f), 1e-5f);
    ticks(bridge, 9, 0.1);
    EXPECT_NEAR(bridge->rotation.z, 0.0f, 1e-5f);
    ticks(bridge, 1, 0.1);
    EXPECT_EQ(bridge->progress, 1.0f);
    EXPECT_EQ(bridge->rotation.z, 0.0f);
}

TEST_F(Drawbridges, ASecondSwitchMidSwingReversesFromWhereItIsWithItsSound) {
    Drawbridge* bridge = addBridge(V3(0.0f, 0.0f, 0.0f));
    ticks(bridge, 1, 0.1);
    bridge->onSwitch();
    EXPECT_TRUE(bridge->bLowered);
    ticks(bridge, 4, 0.1);
    EXPECT_NEAR(bridge->progress, 0.4f, 1e-5f);
    bridge->onSwitch();
    EXPECT_FALSE(bridge->bLowered);
    ticks(bridge, 1, 0.1);
    EXPECT_NEAR(bridge->progress, 0.3f, 1e-5f);
    EXPECT_NEAR(bridge->rotation.z, easedAngle(1.3744467f, 0.0f, 0.3f), 1e-5f);
    EXPECT_EQ(soundNames(), (std::vector<std::string>{"drawbridgeLower", "drawbridgeRaise"}));
}

TEST_F(Drawbridges, TheChainRunsFromTheAnchorToTheDeckEndAndAMirroredBridgeUsesNegatedAngles) {
    struct Case {
        const char* what;
        float xScale;
        float anchorX;
        float sign;
    };
    const Case cases[] = {{"normal", 1.0f, 22.0f, 1.0f}, {"mirrored", -1.0f, -22.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawbridge* bridge = addBridge(V3(100.0f, 50.0f, 0.0f), true, c.xScale);
        ticks(bridge, 5, 0.1);
        EXPECT_NEAR(bridge->rotation.z, c.sign * easedAngle(1.3744467f, 0.0f, 0.5f), 1e-5f);
        const V3 anchor(100.0f + c.anchorX, 50.0f + 327.0f, 0.0f);
        const V3 end = bridge->local2world(V3(145.0f, 18.0f, 0.0f));
        EXPECT_NEAR(bridge->chain.position.x, (anchor.x + end.x) / 2.0f, 1e-3f);
        EXPECT_NEAR(bridge->chain.position.y, (anchor.y + end.y) / 2.0f, 1e-3f);
        const V3 d = (end - anchor) * c.sign;
        EXPECT_NEAR(bridge->chain.rotation.z, std::atan2(d.y, d.x), 1e-5f);
        EXPECT_NEAR(bridge->chain.scale.x, d.length() / 32.0f, 1e-3f);
        // The standing part keeps the object's place and scale but never turns.
        EXPECT_EQ(bridge->staticPart.position, bridge->position);
        EXPECT_EQ(bridge->staticPart.scale.x, c.xScale);
        EXPECT_EQ(bridge->staticPart.rotation.z, 0.0f);
        ticks(bridge, 10, 0.1);
        EXPECT_NEAR(bridge->rotation.z, 0.0f, 1e-6f);
        bridge->onSwitch();
        ticks(bridge, 10, 0.1);
        EXPECT_NEAR(bridge->rotation.z, c.sign * 1.3744467f, 1e-5f);
    }
}

TEST_F(Drawbridges, TheEditorFreezesTheDeck) {
    Drawbridge* bridge = addBridge(V3(0.0f, 0.0f, 0.0f));
    ticks(bridge, 2, 0.1);
    const float raised = bridge->rotation.z;
    setEditing(true);
    bridge->onSwitch();
    ticks(bridge, 5, 0.1);
    EXPECT_EQ(bridge->rotation.z, raised);
    EXPECT_EQ(bridge->progress, 0.0f);
    setEditing(false);
    ticks(bridge, 5, 0.1);
    EXPECT_NEAR(bridge->progress, 0.5f, 1e-5f);
}
