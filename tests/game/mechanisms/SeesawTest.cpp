/*
 * Checks how a plank turns about its pivot: which way a push tilts it, how it stops at either
 * limit, how a swing dies away, and that its tilt survives saving. The tilt lives in a body whose
 * x components hold angle, angular speed and force; ticks carry it on into currentAngle and
 * rotation.z. For the pig's ride the plank ticks inside step(), otherwise it is ticked alone.
 */
#include <cmath>
#include <memory>

#include "MechanismLevel.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/mechanisms/Seesaw.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "render/Skin.h"

namespace {

// Pi / 8 in radians, or 22.5 degrees: the steepest tilt to either side.
constexpr float LIMIT = 0.3926991f;

// A plank 400 wide at (0, 200), its walkable top at y 10 in its own frame.
class Seesaws : public gametest::MechanismLevel {
protected:
    void SetUp() override {
        MechanismLevel::SetUp();
        plankSkin = addSkin("plank", 400.0f, 20.0f);
        seesaw = makeSeesaw();
    }
    Seesaw* makeSeesaw() {
        Seesaw* s = new Seesaw();
        s->set(plankSkin, nullptr, nullptr, nullptr);
        place(s, V3(0.0f, 200.0f, 0.0f));
        s->local_createHull();
        // pHull is used here, so local_createHull has to come first. The two vertices span the 400
        // wide skin from -200 to 200, at half its height of 20.
        s->pHull->addVertex(-200.0f, 10.0f, 0.0f, false);
        s->pHull->addVertex(200.0f, 10.0f, 0.0f, true);
        return s;
    }
    void tickSeesaw(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            now += DT;
            seesaw->tick(now, DT);
        }
    }
    // Where a point of the plank's frame is in the world.
    V3 plankPoint(float x, float y) { return seesaw->local2world(V3(x, y, 0.0f)); }
    // The push of something standing at the point of the plank's frame.
    float pushAt(float x, float y) {
        const V3 p = plankPoint(x, y);
        // The second point lies one unit below in the world, not in the plank's frame, so the push
        // stays vertical when the plank tilts. No tick follows, so the force is read before any
        // motion uses it.
        seesaw->applyForceToHull(pig, p, p - V3(0.0f, 1.0f, 0.0f));
        return seesaw->tiltBody.force.x;
    }

    Skin* plankSkin = nullptr;
    Seesaw* seesaw = nullptr;
    double now = 0.0;
};

TEST_F(Seesaws, APushTurnsThePlankByWhereItStandsAcrossThePivot) {
    const float R = seesaw->boundsRadius;
    ASSERT_GT(R, 200.0f);
    struct Case {
        const char* what;
        float tilt;
        float x, y;
        float force;
    };
    // For the tilted case the arm (100, 10) meets a down direction of (-sin a, -cos a), giving
    // -100 cos a + 10 sin a = -98.01 + 1.99 = -96.02 before dividing by R.
    const float a = 0.2f;
    const Case cases[] = {
        {"right of the pivot", 0.0f, 100.0f, 10.0f, -100.0f / R},
        {"left of the pivot", 0.0f, -150.0f, 10.0f, 150.0f / R},
        {"straight above the pivot", 0.0f, 0.0f, 10.0f, 0.0f},
        {"on the pivot itself", 0.0f, 0.0f, 0.0f, 0.0f},
        // On a tilted plank the push is taken in the plank's frame, where down leans.
        {"right of the pivot, tilted", a, 100.0f, 10.0f, (-100.0f * std::cos(a) + 10.0f * std::sin(a)) / R},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seesaw->rotation.z = c.tilt;
        seesaw->updateVisuals();
        EXPECT_NEAR(pushAt(c.x, c.y), c.force, 1e-5f);
    }
    // Several pushes in a frame: the last one counts.
    seesaw->rotation.z = 0.0f;
    seesaw->updateVisuals();
    pushAt(100.0f, 10.0f);
    // Added up, the two pushes would give -50 / R; 50 / R means the second replaced the first.
    EXPECT_NEAR(pushAt(-50.0f, 10.0f), 50.0f / R, 1e-5f);
}

TEST_F(Seesaws, ThePigRightOfThePivotLowersThatSideAndRidesItDownToTheLimit) {
    pig->physPoint.position = pig->physPoint.oldPosition = plankPoint(120.0f, 10.0f);
    pig->setPosition(pig->physPoint.position + pig->physPointOffset);
    beforeTick = [this] { seesaw->tick(time, DT); };
    for (int i = 0; i < 5; ++i)
        step();
    ASSERT_NE(pig->groundSegment.get(), nullptr);
    ASSERT_EQ(pig->groundSegment->pHull, seesaw->pHull);
    const float startY = pig->physPoint.position.y;

    float last = 0.0f;
    for (int i = 0; i < 60; ++i) {
        step();
        ASSERT_LE(seesaw->currentAngle, last + 1e-6f) << "tick " << i;
        last = seesaw->currentAngle;
    }
    EXPECT_FLOAT_EQ(seesaw->currentAngle, -LIMIT);
    EXPECT_FLOAT_EQ(seesaw->rotation.z, -LIMIT);
    EXPECT_FLOAT_EQ(seesaw->tiltBody.velocity.x, 0.0f);
    // Carried down with the plank, still standing on it.
    EXPECT_EQ(pig->groundSegment->pHull, seesaw->pHull);
    // At the limit a point 120 out sinks by about 47, from 210 to 163; part of that may precede
    // startY, hence the margin.
    EXPECT_LT(pig->physPoint.position.y, startY - 30.0f);
    const V3 onPlank = seesaw->world2local(pig->physPoint.position);
    EXPECT_NEAR(onPlank.y, 10.0f, 1.0f);
    EXPECT_GT(onPlank.x, 100.0f);
}

TEST_F(Seesaws, AtALimitThePlankStopsDeadAndStaysUntilPushedBack) {
    seesaw->tiltBody.velocity.x = -20.0f;
    tickSeesaw();
    EXPECT_FLOAT_EQ(seesaw->currentAngle, -LIMIT);
    // The body's angle must be cut back along with currentAngle, or the next tick would start
    // beyond the limit.
    EXPECT_FLOAT_EQ(seesaw->tiltBody.position.x, -LIMIT);
    EXPECT_FLOAT_EQ(seesaw->tiltBody.velocity.x, 0.0f);
    tickSeesaw(40);
    EXPECT_FLOAT_EQ(seesaw->currentAngle, -LIMIT);
    // A push towards the other side lifts it again.
    for (int i = 0; i < 5; ++i) {
        pushAt(-150.0f, 10.0f);
        tickSeesaw();
    }
    EXPECT_GT(seesaw->currentAngle, -LIMIT + 0.001f);

    // And the upper limit likewise.
    seesaw->tiltBody.velocity.x = 50.0f;
    tickSeesaw();
    EXPECT_FLOAT_EQ(seesaw->currentAngle, LIMIT);
    EXPECT_FLOAT_EQ(seesaw->tiltBody.velocity.x, 0.0f);
}

TEST_F(Seesaws, WithNobodyOnItThePlankKeepsItsTiltAndAMovingOneSlowsDown) {
    seesaw->currentAngle = 0.2f;
    seesaw->netPostReplicate();
    tickSeesaw(50);
    EXPECT_FLOAT_EQ(seesaw->currentAngle, 0.2f);
    EXPECT_FLOAT_EQ(seesaw->rotation.z, 0.2f);

    seesaw->tiltBody.velocity.x = 0.1f;
    tickSeesaw(20);
    const float slowed = seesaw->tiltBody.velocity.x;
    EXPECT_GT(slowed, 0.0f);
    EXPECT_LT(slowed, 0.05f);
    tickSeesaw(200);
    // The damping took the swing away within the 0.1 it could carry.
    EXPECT_LT(seesaw->tiltBody.velocity.x, 1e-4f);
    // The end lies between 0.25 and 0.3, short of LIMIT, so damping and not the stop ended the
    // swing.
    EXPECT_GT(seesaw->currentAngle, 0.2f + 0.05f);
    EXPECT_LT(seesaw->currentAngle, 0.2f + 0.1f);
}

TEST_F(Seesaws, ASavedTiltIsWhereTheLoadedPlankStarts) {
    seesaw->currentAngle = 0.25f;
    std::unique_ptr<Packet> state(server->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    MyServer* fresh = newServer();
    fresh->bEditing = true;
    ASSERT_TRUE(fresh->loadState(state.get())) << state->failure();
    fresh->bEditing = false;
    // Objects of the fresh server tick under its own role; the role is cleared before the delete
    // and then handed back to the fixture's server.
    NetRole::setCurrent(fresh);
    Seesaw* loaded = static_cast<Seesaw*>(fresh->objectMap.at(seesaw->objectUID));
    EXPECT_FLOAT_EQ(loaded->currentAngle, 0.25f);
    // A tick that started from a level body would overwrite the loaded angle, so the value is
    // checked again after it.
    loaded->tick(0.05, 0.05);
    EXPECT_FLOAT_EQ(loaded->rotation.z, 0.25f);
    EXPECT_FLOAT_EQ(loaded->currentAngle, 0.25f);
    NetRole::setCurrent(nullptr);
    delete fresh;
    NetRole::setCurrent(server);
}

TEST_F(Seesaws, WhileTheEditorPausesTheWorldThePlankHoldsStill) {
    setEditing(true);
    seesaw->tiltBody.velocity.x = -1.0f;
    tickSeesaw(10);
    EXPECT_FLOAT_EQ(seesaw->currentAngle, 0.0f);
    EXPECT_FLOAT_EQ(seesaw->rotation.z, 0.0f);
}

} // namespace
