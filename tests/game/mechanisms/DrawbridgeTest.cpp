#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "PigFixture.h"
#include "engine/Angles.h"
#include "engine/Matrix.h"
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

// Scaled or mirrored, a bridge is drawn as its unreshaped one would be through its scale: the
// chain runs from the standing part's hook, where the standing part's scale puts it, to the deck's
// end, as thick as the standing part is scaled; mirrored one way (left to right or upside down) the
// deck swings through its angles negated, mirrored both ways (half a turn) through its own.
TEST_F(Drawbridges, TheChainRunsFromTheHookOfTheScaledOrMirroredStandingPartToTheDeckEnd) {
    struct Case {
        const char* what;
        float xScale, yScale;
        float sign;
    };
    const Case cases[] = {
        {"as it comes", 1.0f, 1.0f, 1.0f},          {"scaled to 1.6", 1.6f, 1.6f, 1.0f},
        {"scaled to 0.6", 0.6f, 0.6f, 1.0f},        {"mirrored left to right", -1.0f, 1.0f, -1.0f},
        {"upside down", 1.0f, -1.0f, -1.0f},        {"both ways", -1.0f, -1.0f, 1.0f},
        {"upside down at 1.6", 1.6f, -1.6f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawbridge* bridge = addBridge(V3(100.0f, 50.0f, 0.0f), true, c.xScale);
        bridge->scale.y = c.yScale;
        bridge->updateVisuals();
        ticks(bridge, 5, 0.1);
        EXPECT_NEAR(bridge->rotation.z, c.sign * easedAngle(1.3744467f, 0.0f, 0.5f), 1e-5f);
        // The chain's picture (32 long, centred) drawn from its left end at the hook to its right
        // end at the deck's end.
        const V3 hook(100.0f + c.xScale * 22.0f, 50.0f + c.yScale * 327.0f, 0.0f);
        const V3 end = bridge->local2world(V3(145.0f, 18.0f, 0.0f));
        const Matrix& m = bridge->chain.xform;
        for (const auto& [x, at] : {std::pair(-16.0f, hook), std::pair(16.0f, end)}) {
            const V3 drawn = transformPoint(V3(x, 0.0f, 0.0f), m);
            EXPECT_NEAR(drawn.x, at.x, 1e-2f) << x;
            EXPECT_NEAR(drawn.y, at.y, 1e-2f) << x;
        }
        EXPECT_NEAR(std::hypot(m.m[4], m.m[5]), std::fabs(c.yScale), 1e-5f);
        // Mirrored, the chain's picture is mirrored with it.
        EXPECT_EQ(m.m[0] * m.m[5] - m.m[1] * m.m[4] < 0.0f, c.xScale * c.yScale < 0.0f);
        // The standing part keeps the object's place and scale but never turns.
        EXPECT_EQ(bridge->staticPart.position, bridge->position);
        EXPECT_EQ(bridge->staticPart.scale, bridge->scale);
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
