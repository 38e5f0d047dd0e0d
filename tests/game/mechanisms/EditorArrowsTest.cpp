/*
 * Checks the arrows that level objects draw in the editor, without a screen. Each test places an
 * object on a headless level and passes it to arrowsOf, which renders it once against a temporary
 * set of pictures whose arrow records its draws. The recorded ends and colours are then compared
 * with world points, in the order in which the object drew them. Switches and telescopes are also
 * rendered outside edit mode, where they must draw no arrow.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "engine/ResourceManager.h"
#include "game/mechanisms/Drawbridge.h"
#include "game/mechanisms/Rotator.h"
#include "game/mechanisms/Switch.h"
#include "game/mechanisms/Telescope.h"
#include "render/Skin.h"

namespace {

// The editor arrow's picture, remembering each arrow drawn with it as its two ends and colour.
class RecordingArrow : public Skin {
public:
    struct Arrow {
        V3 from, to;
        UColor colour;
    };
    // Works the two ends back from the way the picture is placed: centred on the position,
    // stretched along x and turned by rotation.z. With a width of 32 and an x scale of 6.25, half
    // is 100, so an unturned arrow centred at (200, 0) runs from (100, 0) to (300, 0).
    void draw(Renderable* r) override {
        const float half = r->scale.x * width / 2.0f;
        const V3 d(half * std::cos(r->rotation.z), half * std::sin(r->rotation.z), 0.0f);
        arrows.push_back({r->position - d, r->position + d, r->color});
    }
    std::vector<Arrow> arrows;
};

class EditorArrows : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        addPig(V3(5000.0f, 0.0f, 0.0f));
        for (const char* name : {"switch:0", "switch:1", "switch:2", "switch:3", "telescope:0", "telescope:1",
                                 "drawbridge:0", "drawbridge:1", "fence:5"})
            addSkin(name, 32.0f, 32.0f);
    }
    template <class T>
    T* place(T* object, V3 p) {
        server->registerObject(object, 0);
        controller->objectList->netAdd(object);
        object->local_construct();
        object->setPosition(p);
        return object;
    }
    // The arrows the object draws, with the level in edit mode or not.
    std::vector<RecordingArrow::Arrow> arrowsOf(A99Object* object, bool editing) {
        // The manager and its pictures live only for this call, so the engine must have its own
        // manager back before the function returns, or it would keep a pointer to a destroyed
        // local.
        ResourceManager recording;
        RecordingArrow arrow;
        arrow.width = arrow.height = 32.0f;
        recording.addResource("editor_arrow:0", &arrow);
        std::vector<std::unique_ptr<Skin>> others;
        // Plain skins stand in for the other editor pictures, so that only draws made with the
        // arrow's picture are recorded.
        for (const char* name : {"editor_icons:0", "editor_icons:1", "editor_areas:0", "editor_circle:0",
                                 "editor_symbols:0", "editor_symbols:1", "editor_symbols:2", "editor_symbols:3"}) {
            others.push_back(std::make_unique<Skin>());
            recording.addResource(name, others.back().get());
        }
        recording.addResource("fontTiny", resources->find("fontTiny", true));
        setEditing(editing);
        engine->resourceManager = &recording;
        object->renderObject();
        engine->resourceManager = resources.get();
        setEditing(false);
        return arrow.arrows;
    }
    // Depth is not compared: the telescope's spot lies at z -600 while its expected arrow end has
    // z 0.
    void expectArrow(const RecordingArrow::Arrow& a, V3 from, V3 to, UColor colour) {
        EXPECT_NEAR(a.from.x, from.x, 1e-2f);
        EXPECT_NEAR(a.from.y, from.y, 1e-2f);
        EXPECT_NEAR(a.to.x, to.x, 1e-2f);
        EXPECT_NEAR(a.to.y, to.y, 1e-2f);
        EXPECT_EQ(a.colour, colour);
    }
};

} // namespace

TEST_F(EditorArrows, ASwitchPointsAtEachSetTargetOnlyInTheEditor) {
    Switch* s = place(new Switch(), V3(100.0f, 0.0f, 0.0f));
    s->target2.set(place(new A99Object(), V3(300.0f, 0.0f, 0.0f)));
    s->target5.set(place(new A99Object(), V3(100.0f, 200.0f, 0.0f)));
    EXPECT_TRUE(arrowsOf(s, false).empty());
    // Only target2 and target5 are set, so exactly two arrows, in that order, also show that the
    // unset targets draw none.
    const auto arrows = arrowsOf(s, true);
    ASSERT_EQ(arrows.size(), 2u);
    expectArrow(arrows[0], V3(100.0f, 0.0f, 0.0f), V3(300.0f, 0.0f, 0.0f), UColor(128, 255, 0, 255));
    expectArrow(arrows[1], V3(100.0f, 0.0f, 0.0f), V3(100.0f, 200.0f, 0.0f), UColor(128, 255, 0, 255));
}

TEST_F(EditorArrows, ATelescopePointsAtItsSpot) {
    Telescope* scope = place(new Telescope(), V3(100.0f, 50.0f, 0.0f));
    scope->lookAt = V3(-200.0f, 350.0f, -600.0f);
    EXPECT_TRUE(arrowsOf(scope, false).empty());
    const auto arrows = arrowsOf(scope, true);
    ASSERT_EQ(arrows.size(), 1u);
    expectArrow(arrows[0], V3(100.0f, 50.0f, 0.0f), V3(-200.0f, 350.0f, 0.0f), UColor(255, 255, 0, 255));
}

TEST_F(EditorArrows, ARotatorShowsBothEndAnglesThroughItsCentre) {
    Rotator* rotator = place(new Rotator(), V3(0.0f, 0.0f, 0.0f));
    rotator->angle1 = 0.0f;
    rotator->angle2 = 1.0f;
    const auto arrows = arrowsOf(rotator, true);
    // As long as the object's bounds radius either way.
    const float r = rotator->boundsRadius;
    // With a radius of zero both arrows would shrink to points and the comparisons below would
    // hold without showing any angle.
    ASSERT_GT(r, 0.0f);
    ASSERT_EQ(arrows.size(), 2u);
    expectArrow(arrows[0], V3(-r, 0.0f, 0.0f), V3(r, 0.0f, 0.0f), WHITE);
    const V3 d(r * std::cos(1.0f), r * std::sin(1.0f), 0.0f);
    expectArrow(arrows[1], V3(0.0f, 0.0f, 0.0f) - d, d, WHITE);
}

TEST_F(EditorArrows, ADrawbridgeShowsBothEndAnglesToTheOtherSideWhenMirrored) {
    for (float xScale : {1.0f, -1.0f}) {
        SCOPED_TRACE(xScale);
        Drawbridge* bridge = new Drawbridge();
        server->registerObject(bridge, 0);
        controller->objectList->netAdd(bridge);
        bridge->construct();
        bridge->scale.x = xScale;
        bridge->setPosition(V3(10.0f, 20.0f, 0.0f));
        const auto arrows = arrowsOf(bridge, true);
        ASSERT_EQ(arrows.size(), 2u);
        // The raised angle, 7 pi / 16. With a length of 345 the first arrow ends about 67.3 across
        // and 338.4 up from the hinge, near (77.3, 358.4), or (-57.3, 358.4) when mirrored. The
        // second, for the lowered deck, ends at (355, 20) or (-335, 20).
        const float a = 1.3744467f;
        expectArrow(arrows[0], V3(10.0f, 20.0f, 0.0f),
                    V3(10.0f + xScale * 345.0f * std::cos(a), 20.0f + 345.0f * std::sin(a), 0.0f), WHITE);
        expectArrow(arrows[1], V3(10.0f, 20.0f, 0.0f), V3(10.0f + xScale * 345.0f, 20.0f, 0.0f), WHITE);
    }
}
