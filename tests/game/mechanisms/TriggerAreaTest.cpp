/*
 * Runs one trigger area and one pig in a headless level, and checks when the area's inside flag
 * flips, how a key sets its radius and when its circle is drawn. The fixture puts the area at the
 * origin and the pig 1000 units away, so a test begins with the pig outside. The flag tests move
 * the pig and then call frame(), which is where the area compares places; the key and drawing
 * tests call the area directly.
 */
#include <cmath>
#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/editor/Editor.h"
#include "game/mechanisms/TriggerArea.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "object/Event.h"
#include "object/QelBase.h"
#include "render/Skin.h"
#include "engine/ResourceManager.h"
#include <memory>

namespace {

// Records the order of its enter and leave calls with the flag each one saw.
class CountingArea : public TriggerArea {
public:
    void onPigEnter() override { calls.push_back(bPigInside ? "enter(in)" : "enter(out)"); }
    void onPigLeave() override { calls.push_back(bPigInside ? "leave(in)" : "leave(out)"); }
    std::vector<std::string> calls;
};

class TriggerAreas : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        addSkin("editor_icons:1");
        pig = addPig(V3(1000.0f, 0.0f, 0.0f));
        area = new CountingArea();
        server->registerObject(area, 0);
        controller->objectList->netAdd(area);
        area->local_construct();
        area->setPosition(V3(0.0f, 0.0f, 0.0f));
    }
    void movePig(V3 p) { pig->setPosition(p); }

    A99Object* pig = nullptr;
    CountingArea* area = nullptr;
};

TEST_F(TriggerAreas, ThePigIsInsideOnlyStrictlyWithinTheRadiusPlusItsOwnInThreeDimensions) {
    struct Case {
        const char* what;
        float radius;
        V3 pig;
        bool inside;
    };
    // The limit is triggerRadius plus 40 for the pig, and a distance equal to it counts as
    // outside. With radius 50 the limit is 90: (54, 72, 0) lies exactly 90 away, and (60, 0, 70)
    // about 92.2 away.
    const Case cases[] = {
        {"exactly r + 40 away", 50.0f, V3(90.0f, 0.0f, 0.0f), false},
        {"just within r + 40", 50.0f, V3(89.9f, 0.0f, 0.0f), true},
        {"exactly r + 40 on a diagonal", 50.0f, V3(54.0f, 72.0f, 0.0f), false},
        {"radius 0, closer than the pig's radius", 0.0f, V3(0.0f, 39.0f, 0.0f), true},
        {"radius 0, at the pig's radius", 0.0f, V3(0.0f, 40.0f, 0.0f), false},
        {"only a z difference, within", 50.0f, V3(0.0f, 0.0f, 85.0f), true},
        {"x within but the depth puts it outside", 50.0f, V3(60.0f, 0.0f, 70.0f), false},
    };
    for (const Case& c : cases) {
        area->triggerRadius = c.radius;
        movePig(c.pig);
        frame();
        EXPECT_EQ(area->bPigInside, c.inside) << c.what;
        // Moving the pig out and running a frame clears the flag, so a true result in the next
        // case cannot be left over from this one.
        movePig(V3(1000.0f, 0.0f, 0.0f));
        frame();
    }
}

TEST_F(TriggerAreas, EnteringAndLeavingEachCallOnceWithTheFlagAlreadyStored) {
    movePig(V3(10.0f, 0.0f, 0.0f));
    frame();
    // A second frame at the same place shows that the hook follows the change and not the state.
    frame();
    movePig(V3(200.0f, 0.0f, 0.0f));
    frame();
    frame();
    movePig(V3(0.0f, 0.0f, 0.0f));
    frame();
    EXPECT_EQ(area->calls, (std::vector<std::string>{"enter(in)", "leave(out)", "enter(in)"}));
}

TEST_F(TriggerAreas, WhileTheEditorPausesTheWorldNothingChangesAndPlayComparesWithTheFlagFromBefore) {
    // Settles the flag at false with the pig far away, the value that play later compares with.
    frame();
    setEditing(true);
    movePig(V3(0.0f, 0.0f, 0.0f));
    frame();
    frame();
    EXPECT_FALSE(area->bPigInside);
    EXPECT_TRUE(area->calls.empty());
    setEditing(false);
    frame();
    EXPECT_TRUE(area->bPigInside);
    EXPECT_EQ(area->calls, std::vector<std::string>{"enter(in)"});
}

TEST_F(TriggerAreas, HoldingTDragsTheRadiusToTheMouseUnlessAModifierIsHeld) {
    setMouse(V3(0.0f, 0.0f, 0.0f), V3(60.0f, 80.0f, 0.0f));
    for (int modifiers : {QelInput::MOD_SHIFT, QelInput::MOD_CTRL, QelInput::MOD_ALT}) {
        send(area, EVENT_KEY, {key::DIK_T}, modifiers);
        EXPECT_FLOAT_EQ(area->triggerRadius, 50.0f) << "modifier " << modifiers;
    }
    send(area, EVENT_KEY, {key::DIK_Y});
    EXPECT_FLOAT_EQ(area->triggerRadius, 50.0f);

    EXPECT_TRUE(send(area, EVENT_KEY, {key::DIK_T}));
    EXPECT_FLOAT_EQ(area->triggerRadius, 100.0f);
    // The first point is now the one 100 away, yet the radius becomes sqrt(12 * 12 + 5 * 5) = 13:
    // the second point decides, and its z counts.
    setMouse(V3(60.0f, 80.0f, 0.0f), V3(0.0f, 12.0f, 5.0f));
    EXPECT_TRUE(send(area, EVENT_KEY, {key::DIK_T}));
    EXPECT_FLOAT_EQ(area->triggerRadius, 13.0f);
}

// Remembers the colour and size of every draw of it.
class RecordingAreaSkin : public Skin {
public:
    // Scale times half the skin's width gives the drawn radius: at width 32, a scale of 4.6875 is
    // recorded as 75.
    void draw(Renderable* r) override { drawn.push_back({r->color, r->scale.x * width / 2.0f}); }
    struct Drawn {
        UColor colour;
        float radius;
    };
    std::vector<Drawn> drawn;
};

TEST_F(TriggerAreas, TheEditorDrawsTheCircleOnlyWhileItShowsTriggerAreas) {
    // The level's editor circle is swapped for one that records its draws.
    ResourceManager recording;
    RecordingAreaSkin circle;
    circle.width = circle.height = 32.0f;
    recording.addResource("editor_circle:0", &circle);
    std::vector<std::unique_ptr<Skin>> others;
    for (const char* name : {"editor_icons:0", "editor_icons:1", "editor_areas:0", "editor_arrow:0", "editor_symbols:0",
                             "editor_symbols:1", "editor_symbols:2", "editor_symbols:3"}) {
        others.push_back(std::make_unique<Skin>());
        recording.addResource(name, others.back().get());
    }
    recording.addResource("fontTiny", resources->find("fontTiny", true));
    engine->resourceManager = &recording;

    area->triggerRadius = 75.0f;
    setEditing(true);
    Editor* editor = static_cast<Editor*>(controller->editor);
    editor->bShowTriggerAreas = false;
    area->renderObject();
    // Taken as a baseline, so the check below counts just the draw that the switch adds.
    const size_t without = circle.drawn.size();
    editor->bShowTriggerAreas = true;
    area->renderObject();
    // Put back before the ASSERT, which returns from the test when it fails and would leave the
    // engine pointing at a destroyed local manager.
    engine->resourceManager = resources.get();

    ASSERT_EQ(circle.drawn.size(), without + 1);
    const RecordingAreaSkin::Drawn& d = circle.drawn.back();
    EXPECT_EQ(d.colour, UColor(255, 255, 0, 128));
    EXPECT_FLOAT_EQ(d.radius, 75.0f);
}

} // namespace
