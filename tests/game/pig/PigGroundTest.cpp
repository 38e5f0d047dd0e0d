#include <string>
#include <vector>

#include "PigFixture.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "object/Event.h"

using namespace gametest;

namespace {

// A platform that records what the pig does to it.
class RecordingPlatform : public A99Object {
public:
    struct Press {
        A99Object* source;
        V3 point;
        V3 below;
    };
    void applyForceToHull(A99Object* source, V3 point, V3 pointBelow) override {
        presses.push_back({source, point, pointBelow});
    }
    void onPigTouch() override { ++touches; }
    void onWalkthrough(A99Object* mover, Xsect*) override { walkers.push_back(mover); }

    std::vector<Press> presses;
    int touches = 0;
    std::vector<A99Object*> walkers;
};

class PigGround : public PigLevel {
protected:
    // A platform from x -200 to 200 at its own height 0, placed at p; its free side faces up,
    // or down.
    RecordingPlatform* addPlatform(V3 p, int hullType = Hull::HULL_SOLID, bool facingDown = false) {
        const float from = facingDown ? 200.0f : -200.0f;
        RecordingPlatform* platform = new RecordingPlatform();
        server->registerObject(platform, 0);
        controller->objectList->netAdd(platform);
        platform->local_construct();
        platform->setPosition(p);
        platform->local_createHull();
        platform->pHull->addVertex(from, 0.0f, 0.0f, false);
        platform->pHull->addVertex(-from, 0.0f, 0.0f, true);
        platform->pHull->hullType = static_cast<Hull::TypeEnum>(hullType);
        return platform;
    }
    // The floor's far left part, and a hill whose outline is closed deep below the level: rising
    // from x 0 to 400 up to 200 and flat on to 1000.
    void addHill() {
        floor->setPosition(V3(-2500.0f, 0.0f, 0.0f));
        addHull(HullShape{V3(0.0f, 0.0f, 0.0f),
                          {{V3(-500.0f, 0.0f, 0.0f), V3(0.0f, 0.0f, 0.0f), V3(400.0f, 200.0f, 0.0f),
                            V3(1000.0f, 200.0f, 0.0f), V3(1000.0f, -1500.0f, 0.0f), V3(-500.0f, -1500.0f, 0.0f)}},
                          true});
        nextFrame();
    }
};

} // namespace

TEST_F(PigGround, ThePigRidesAMovingPlatformAndPressesItEachTick) {
    RecordingPlatform* platform = addPlatform(V3(0.0f, 300.0f, 0.0f));
    pig->physPoint.position = pig->physPoint.oldPosition = V3(50.0f, 302.0f, 0.0f);
    pig->setGroundSegment(nullptr);
    step();
    ASSERT_NE(pig->groundSegment.get(), nullptr);
    ASSERT_EQ(pig->groundSegment->pHull, platform->pHull);
    EXPECT_FLOAT_EQ(pig->physPoint.position.y, 300.0f);
    ASSERT_EQ(platform->presses.size(), 1u);
    EXPECT_EQ(platform->touches, 1);

    // The platform moves right and down and turns a little; the pig's contact point follows.
    beforeTick = [&] { platform->setPosition(platform->position + V3(40.0f, -10.0f, 0.0f)); };
    for (int i = 1; i <= 5; ++i) {
        step();
        ASSERT_NE(pig->groundSegment.get(), nullptr) << i;
        EXPECT_NEAR(pig->physPoint.position.x, 50.0f + 40.0f * i, 0.01f) << i;
        EXPECT_NEAR(pig->physPoint.position.y, 300.0f - 10.0f * i, 0.01f) << i;
        ASSERT_EQ(platform->presses.size(), static_cast<size_t>(i + 1));
        const RecordingPlatform::Press& press = platform->presses.back();
        EXPECT_EQ(press.source, pig);
        EXPECT_FLOAT_EQ(press.point.x, pig->physPoint.position.x);
        EXPECT_FLOAT_EQ(press.point.y, pig->physPoint.position.y);
        EXPECT_FLOAT_EQ(press.below.y, pig->physPoint.position.y - 1.0f);
        EXPECT_EQ(platform->touches, i + 1);
    }
    // Jumping off: airborne, no more presses.
    const size_t presses = platform->presses.size();
    press(JUMP);
    beforeTick = nullptr;
    EXPECT_EQ(pig->groundSegment.get(), nullptr);
    EXPECT_EQ(platform->presses.size(), presses);
}

TEST_F(PigGround, AWalkThroughHullIsPassedAndToldButGivesNoFooting) {
    // A walk-through shelf above the pig, crossed from its free side on the way up.
    RecordingPlatform* shelf = addPlatform(V3(0.0f, 30.0f, 0.0f), Hull::HULL_WALKTHROUGH, true);
    step();
    ASSERT_NE(pig->groundSegment.get(), nullptr);
    press(JUMP);
    ASSERT_EQ(shelf->walkers.size(), 1u);
    EXPECT_EQ(shelf->walkers[0], pig);
    const float y = pig->physPoint.position.y;
    EXPECT_GT(y, 30.0f);
    // Airborne: the floor it jumped from does not pull it back.
    EXPECT_EQ(pig->groundSegment.get(), nullptr);
    step();
    EXPECT_GT(pig->physPoint.position.y, y);
}

TEST_F(PigGround, ALandingSoundsAFootstepOfTheHullItLandsOn) {
    RecordingPlatform* platform = addPlatform(V3(0.0f, 300.0f, 0.0f));
    platform->material = A99Object::MATERIAL_WOOD;
    floor->material = A99Object::MATERIAL_STONE;
    struct Case {
        const char* what;
        V3 from;
        float vy;
        const char* sound;
    };
    const Case cases[] = {
        {"soft landing", V3(50.0f, 301.0f, 0.0f), 50.0f, nullptr},
        {"hard landing on wood", V3(50.0f, 310.0f, 0.0f), -300.0f, "footstepWood"},
        {"hard landing on stone", V3(300.0f, 15.0f, 0.0f), -300.0f, "footstepStone"},
    };
    for (const Case& c : cases) {
        pig->setGroundSegment(nullptr);
        pig->physPoint.position = pig->physPoint.oldPosition = c.from;
        pig->velocity = V3(0.0f, c.vy, 0.0f);
        playedSounds.clear();
        step();
        ASSERT_NE(pig->groundSegment.get(), nullptr) << c.what;
        EXPECT_EQ(playedCount("footstepWood"), c.sound && std::string(c.sound) == "footstepWood" ? 1 : 0) << c.what;
        EXPECT_EQ(playedCount("footstepStone"), c.sound && std::string(c.sound) == "footstepStone" ? 1 : 0) << c.what;
        // Standing on, nothing more.
        playedSounds.clear();
        step();
        EXPECT_TRUE(playedSounds.empty()) << c.what;
    }
}

// A pig dragged sideways in the editor into a rising slope would stand inside the ground: in
// play it fell through the ground and out of the level, fainted and came back at the same
// place, for ever. Put down where nothing below would hold it, it goes onto the ground above;
// anywhere else it stays where it is put.
TEST_F(PigGround, APigDraggedIntoTheGroundIsPutOnTopOfIt) {
    addHill();
    const struct {
        const char* name;
        V3 drag;
        V3 feet;
    } cases[] = {
        {"sideways into the slope", V3(600.0f, 0.0f, 0.0f), V3(500.0f, 200.0f, 0.0f)},
        {"sideways along the flat", V3(-300.0f, 0.0f, 0.0f), V3(-400.0f, 0.0f, 0.0f)},
        {"up into the air", V3(0.0f, 300.0f, 0.0f), V3(-100.0f, 300.0f, 0.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pig* dragged = addPigAt(V3(-100.0f, 0.0f, 0.0f));
        setEditing(true);
        setMouse(V3(0.0f, 0.0f, 0.0f), c.drag);
        send(dragged, EVENT_DRAG);
        EXPECT_NEAR(dragged->physPoint.position.x, c.feet.x, 1e-3);
        EXPECT_NEAR(dragged->physPoint.position.y, c.feet.y, 1e-3);
        EXPECT_EQ(dragged->position, dragged->physPoint.position + dragged->physPointOffset);
        setEditing(false);
        controller->pigList->remove(dragged);
        dragged->deleteMe();
    }

    // Played, the pig put onto the hill stands there and never faints.
    setEditing(true);
    setMouse(V3(0.0f, 0.0f, 0.0f), V3(500.0f, 0.0f, 0.0f));
    send(pig, EVENT_DRAG);
    setEditing(false);
    ASSERT_NEAR(pig->physPoint.position.y, 200.0f, 1e-3);
    pig->netPostReplicate();
    for (int i = 0; i < 40; ++i) {
        step();
        ASSERT_EQ(pig->state, Pig::STATE_PLAYING) << "frame " << i;
    }
    EXPECT_NEAR(pig->physPoint.position.y, 200.0f, 1.0f);
}

// A level may give the pig any offset of its feet, and its sheet takes any number: with its feet
// at its middle or above it, a pig put down inside the ground still looks upwards for the
// ground (from one unit up, then ever higher) instead of looking for ever.
TEST_F(PigGround, APigWhoseFeetAreNotBelowItsMiddleIsStillPutOnTopOfTheGround) {
    addHill();
    for (const float offset : {0.0f, -30.0f}) {
        SCOPED_TRACE(offset);
        Pig* dragged = addPigAt(V3(-100.0f, 0.0f, 0.0f));
        dragged->physPointOffset = V3(0.0f, offset, 0.0f);
        setEditing(true);
        setMouse(V3(0.0f, 0.0f, 0.0f), V3(600.0f, 0.0f, 0.0f));
        send(dragged, EVENT_DRAG);
        EXPECT_NEAR(dragged->physPoint.position.x, 500.0f, 1e-3);
        EXPECT_NEAR(dragged->physPoint.position.y, 200.0f, 1e-3);
        setEditing(false);
        controller->pigList->remove(dragged);
        dragged->deleteMe();
    }
}
