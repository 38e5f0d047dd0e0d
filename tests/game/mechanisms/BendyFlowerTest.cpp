#include <cmath>
#include <vector>

#include "MechanismLevel.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "fx/BendQuad.h"
#include "game/mechanisms/BendyFlower.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"

namespace {

constexpr double FLOWER_TICK = 0.05;

class Flowers : public gametest::MechanismLevel {
protected:
    // A flower planted dx left of the pig (so the pig stands dx right of it), at the pig's feet.
    BendyFlower* addFlower(float dx, bool checkpoint) {
        BendyFlower* f = new BendyFlower();
        server->registerObject(f, 0);
        controller->objectList->netAdd(f);
        f->sendConstruct(&plantImage);
        f->setPosition(V3(pig->position.x - dx, pig->physPoint.position.y, 0.0f));
        f->bSaveSnapshot = checkpoint;
        f->netCallNetPostReplicate();
        f->netCallNetPostReplicateGlobal();
        return f;
    }
    void tickFlower(BendyFlower* f, int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            now += FLOWER_TICK;
            f->tick(now, FLOWER_TICK);
        }
    }
    // Moves the pig dx right of the flower.
    void pigAt(BendyFlower* f, float dx) { pig->setPosition(V3(f->position.x + dx, pig->position.y, 0.0f)); }
    // The flower's world transform's origin.
    static V3 origin(BendyFlower* f) { return V3(f->xform.m[12], f->xform.m[13], f->xform.m[14]); }
    int chimes() { return static_cast<int>(mixer->channelsOf("saveProgress", firstChannel).size()); }

    double now = 0.0;
    int firstChannel = 0;
};

TEST_F(Flowers, ThePigLeansTheFlowerByWhereItIsAcrossIt) {
    BendyFlower* f = addFlower(0.0f, false);
    ASSERT_TRUE(f->collide(pig));
    struct Case {
        float dx;
        float force;
    };
    // 2 dx / r with the pig's radius 40, while the pig's centre is within it.
    const Case cases[] = {{0.0f, 0.0f}, {-20.0f, -1.0f}, {20.0f, 1.0f}, {-38.0f, -1.9f}, {40.0f, 0.0f}, {-40.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        pigAt(f, c.dx);
        ASSERT_TRUE(f->collide(pig));
        tickFlower(f);
        EXPECT_NEAR(f->spring.force.y, c.force, 1e-5f);
    }
    // The lean swings the flower: the pushed side bends.
    pigAt(f, 20.0f);
    tickFlower(f, 5);
    EXPECT_GT(f->spring.position.y, 0.0f);
    // Apart from the pig, nothing pushes.
    pigAt(f, 500.0f);
    ASSERT_FALSE(f->collide(pig));
    tickFlower(f);
    EXPECT_FLOAT_EQ(f->spring.force.y, 0.0f);
}

// Ctrl+F mirrors a flower left to right as it stands, Ctrl+G turns it upside down; a mirrored one
// leans to the same side of the world as the plain one when the pig stands on its right.
TEST_F(Flowers, TheEditorsMirrorKeysMirrorAFlowerAsItStandsAndItLeansTheSameWay) {
    struct Case {
        const char* what;
        int key;
        bool upright;
    };
    const Case cases[] = {{"as placed", 0, true},
                          {"mirrored left to right", key::DIK_F, true},
                          {"mirrored upside down", key::DIK_G, false}};
    std::vector<float> leanSides;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BendyFlower* f = addFlower(0.0f, false);
        // Where the strip's far end (the flower's head) is drawn, from the flower's foot.
        const auto head = [f] {
            BendQuad* s = f->strip();
            return transformPoint(s->local2world(V3(s->halfWidth, 0.0f, 0.0f)), f->xform) - f->position;
        };
        const V3 before = head();
        if (c.key) {
            setEditing(true);
            pressKey(f, c.key, QelInput::MOD_CTRL);
            setEditing(false);
        }
        const V3 after = head();
        EXPECT_NEAR(after.x, before.x, 0.01f);
        EXPECT_NEAR(after.y, c.upright ? before.y : -before.y, 0.01f);
        EXPECT_EQ(after.y > 0.0f, c.upright);
        if (c.upright) {
            pigAt(f, 20.0f);
            tickFlower(f, 5);
            leanSides.push_back(head().x);
        }
    }
    ASSERT_EQ(leanSides.size(), 2u);
    EXPECT_GT(std::fabs(leanSides[0]), 1.0f);
    EXPECT_NEAR(leanSides[1], leanSides[0], 0.01f);
}

TEST_F(Flowers, ACheckpointChimesOnItsFirstTouchAndEachReturnAfterAnother) {
    firstChannel = mixer->nextChannelId();
    BendyFlower* a = addFlower(10.0f, true);
    BendyFlower* b = addFlower(600.0f, true);
    ASSERT_FALSE(b->collide(pig));

    // Standing in A for many ticks chimes once and keeps the respawn point there.
    for (int i = 0; i < 40; ++i) {
        tickFlower(a);
        tickFlower(b);
    }
    EXPECT_EQ(chimes(), 1);
    EXPECT_EQ(controller->activeCheckpoint, a);
    EXPECT_FLOAT_EQ(pig->respawnPoint.x, origin(a).x);
    EXPECT_FLOAT_EQ(pig->respawnPoint.y, origin(a).y);

    pigAt(b, 5.0f);
    tickFlower(a);
    tickFlower(b);
    EXPECT_EQ(chimes(), 2);
    EXPECT_EQ(controller->activeCheckpoint, b);
    EXPECT_FLOAT_EQ(pig->respawnPoint.x, origin(b).x);

    pigAt(a, -5.0f);
    tickFlower(a);
    tickFlower(b);
    EXPECT_EQ(chimes(), 3);
    EXPECT_EQ(controller->activeCheckpoint, a);
    EXPECT_FLOAT_EQ(pig->respawnPoint.x, origin(a).x);
    EXPECT_FLOAT_EQ(pig->respawnPoint.y, origin(a).y);
}

TEST_F(Flowers, AnOrdinaryFlowerLeansButNeverSavesNorChimes) {
    firstChannel = mixer->nextChannelId();
    const V3 respawn = pig->respawnPoint;
    BendyFlower* f = addFlower(10.0f, false);
    tickFlower(f, 20);
    EXPECT_NEAR(f->spring.force.y, 0.5f, 1e-5f);
    EXPECT_EQ(chimes(), 0);
    EXPECT_EQ(controller->activeCheckpoint, nullptr);
    EXPECT_FLOAT_EQ(pig->respawnPoint.x, respawn.x);
    EXPECT_FLOAT_EQ(pig->respawnPoint.y, respawn.y);
}

TEST_F(Flowers, WhileTheEditorPausesTheWorldAFlowerNeitherLeansNorSaves) {
    firstChannel = mixer->nextChannelId();
    const V3 respawn = pig->respawnPoint;
    BendyFlower* f = addFlower(20.0f, true);
    setEditing(true);
    tickFlower(f, 10);
    EXPECT_FLOAT_EQ(f->spring.force.y, 0.0f);
    EXPECT_EQ(chimes(), 0);
    EXPECT_EQ(controller->activeCheckpoint, nullptr);
    EXPECT_FLOAT_EQ(pig->respawnPoint.x, respawn.x);
    // Back in play it does both.
    setEditing(false);
    tickFlower(f);
    EXPECT_NEAR(f->spring.force.y, 1.0f, 1e-5f);
    EXPECT_EQ(chimes(), 1);
}

TEST_F(Flowers, TheLevelForgetsACheckpointFlowerThatIsDeleted) {
    BendyFlower* f = addFlower(0.0f, true);
    tickFlower(f);
    ASSERT_EQ(controller->activeCheckpoint, f);
    f->deleteMe();
    // The list's walk lets it go.
    controller->objectList->tick(now, 0.0);
    ASSERT_EQ(countMapped(BendyFlower::classDescriptor()), 0);
    EXPECT_EQ(controller->activeCheckpoint, nullptr);
}

} // namespace
