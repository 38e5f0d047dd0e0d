/*
 * Steps the camera blender through frames of chosen length and checks the view that comes out.
 * Blending starts at the base position and passes through the cameras in the order they were
 * added, so a newer one at full weight hides the older ones. Cameras are made with new and handed
 * over by add; the blender deletes them when a newer one is established, when they are marked, or
 * on a jump. The shake tests check the roll, which needs no camera, and the last test drives a
 * blender through the screen that holds it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FxTestSupport.h"
#include "FixedDisplay.h"
#include "engine/DisplayInfo.h"
#include "fx/CameraBlender.h"
#include "fx/CameraBlenderFactor.h"
#include "fx/ContextBlender.h"
#include "fx/FxClasses.h"
#include "object/QelBase.h"
#include "object/RuntimeClass.h"
#include "object/RuntimeClassManager.h"

namespace {

// A camera that notes when it goes.
class NotingFactor : public CameraBlenderFactor {
public:
    // The position is a member of the base class, so it is assigned in the body and not in the
    // initialiser list.
    NotingFactor(float x, float y, float z, bool* gone_) : gone(gone_) { position = V3(x, y, z); }
    ~NotingFactor() override {
        // Null means that nobody watches, as for the camera that JumpDropsEveryCamera adds after
        // its jump.
        if (gone)
            *gone = true;
    }
    bool* gone;
};

// A camera that moves by its own velocity before it blends, as a following camera does.
class MovingFactor : public CameraBlenderFactor {
public:
    // Moves at 10 units a second along x, so a frame of 0.5 s shifts it by 5. The base tick must
    // still be called, since it advances the weight.
    void tick(double time, double dt) override {
        position.x += static_cast<float>(10.0 * dt);
        CameraBlenderFactor::tick(time, dt);
    }
};

// Where a new blender starts. The cameras made by addEstablished share its depth of -400, so their
// blends change only x and y.
const V3 BASE(0.0f, 0.0f, -400.0f);

// A new camera at a point, added as the newest.
CameraBlenderFactor* addFactor(CameraBlender& b, V3 position, int curveType) {
    // The returned pointer is for further settings such as the duration or delay. It belongs to
    // the blender after add and dangles once the blender removes the camera.
    CameraBlenderFactor* f = new CameraBlenderFactor();
    f->position = position;
    f->curveType = curveType;
    b.add(f);
    return f;
}

// A camera at depth -400 that is already fully blended in, added as the newest.
NotingFactor* addEstablished(CameraBlender& b, float x, float y, bool* gone) {
    // With the weight at 1 before the first frame, the camera counts in full at once instead of
    // gliding in.
    NotingFactor* f = new NotingFactor(x, y, -400.0f, gone);
    f->weight = 1.0f;
    b.add(f);
    return f;
}

// The absolute time stays 0 in these frames: the results expected here rest on dt alone.
void run(CameraBlender& b, int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        b.postTick(0.0, dt);
}

// The two offsets differ in size and sign, so mixing up the axes or a sign would show in the eye
// and target.
DisplayInfo shiftedDisplay() {
    DisplayInfo d;
    d.viewOffsetX = 3.0f;
    d.viewOffsetY = -2.0f;
    return d;
}

} // namespace

TEST(FxCameraBlender, WithoutCamerasTheViewStaysAtTheBase) {
    CameraBlender b;
    EXPECT_EQ(b.basePosition, BASE);
    run(b, 5, 0.1);
    EXPECT_EQ(b.position, BASE);
    EXPECT_EQ(b.eye, BASE);
    EXPECT_EQ(b.target, V3(0.0f, 0.0f, 0.0f));

    // A jump moves the base itself, so the view stays at the new point in later frames. The lookAt
    // takes x and y from the jump but keeps its own depth, here 0.
    b.jumpTo(40.0f, -30.0f, -500.0f);
    run(b, 2, 0.1);
    EXPECT_EQ(b.position, V3(40.0f, -30.0f, -500.0f));
    EXPECT_EQ(b.lookAt, V3(40.0f, -30.0f, 0.0f));
}

TEST(FxCameraBlender, FactorWeightRisesOverItsDurationAndStops) {
    struct Case {
        double duration, dt;
        int frames;
        float weight;
        double elapsed;
    };
    // The weight is elapsed time over duration, held within 0 and 1: two frames of 0.5 s over 2 s
    // give 0.5. The elapsed time is not cut back, so two frames of 0.75 s leave 1.5 beside a
    // weight of 1, and a third frame adds nothing.
    const Case cases[] = {
        {1.0, 0.25, 2, 0.5f, 0.5}, {1.0, 0.25, 4, 1.0f, 1.0},
        {1.0, 0.75, 2, 1.0f, 1.5}, // passes 1 within a frame: held at 1
        {1.0, 0.75, 3, 1.0f, 1.5}, // established: no more counting
        {2.0, 0.5, 2, 0.5f, 1.0},  {1.0, -0.5, 1, 0.0f, -0.5}, // never below 0
    };
    for (const Case& c : cases) {
        CameraBlenderFactor f;
        EXPECT_EQ(f.curveType, 5);
        f.blendDuration = c.duration;
        for (int i = 0; i < c.frames; ++i)
            f.tick(0.0, c.dt);
        EXPECT_FLOAT_EQ(f.weight, c.weight);
        EXPECT_DOUBLE_EQ(f.blendElapsed, c.elapsed);
    }
}

// Four frames of 0.125 s are half of the default second, where the default curve is also at its
// half: 50 of 100.
TEST(FxCameraBlender, FirstCameraBlendsInOverOneSecond) {
    CameraBlender b;
    bool gone = false;
    b.add(new NotingFactor(100.0f, 0.0f, -400.0f, &gone));
    run(b, 4, 0.125);
    EXPECT_FLOAT_EQ(b.position.x, 50.0f);
    EXPECT_FLOAT_EQ(b.lookAt.x, 50.0f);
    run(b, 4, 0.125);
    EXPECT_FLOAT_EQ(b.position.x, 100.0f);
    EXPECT_EQ(b.position.y, 0.0f);
    EXPECT_EQ(b.position.z, -400.0f);
    // Time past full weight must neither overshoot the camera nor drop it, as no newer camera has
    // replaced it.
    run(b, 4, 0.125);
    EXPECT_FLOAT_EQ(b.position.x, 100.0f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(b.count(), 1);
}

// Two frames of 0.5 s are half of the 2 s duration. Curve 1 squares that to 0.25, and 0.25 of 80
// is 20. The lookAt glides by the same share as the position.
TEST(FxCameraBlender, EasingAndDurationOfTheFactorShapeTheGlide) {
    CameraBlender b;
    addFactor(b, V3(0.0f, 80.0f, -400.0f), 1)->blendDuration = 2.0;
    run(b, 2, 0.5); // weight 0.5, eased t²
    EXPECT_FLOAT_EQ(b.position.y, 20.0f);
    EXPECT_FLOAT_EQ(b.lookAt.y, 20.0f);
}

TEST(FxCameraBlender, NewCameraGlidesOverAndTheOldOneGoes) {
    CameraBlender b;
    bool firstGone = false, secondGone = false;
    b.add(new NotingFactor(100.0f, 0.0f, -400.0f, &firstGone));
    run(b, 8, 0.125);
    b.add(new NotingFactor(100.0f, 200.0f, -400.0f, &secondGone));
    // The second camera starts from where the first holds the view, so half its weight gives y =
    // 100. The first must stay until then, because the blend still begins from it.
    run(b, 4, 0.125);
    EXPECT_FLOAT_EQ(b.position.y, 100.0f);
    EXPECT_EQ(b.count(), 2);
    // Seven of the eight frames are done, a weight of 0.875, so the old camera is still needed.
    run(b, 3, 0.125);
    EXPECT_FALSE(firstGone);
    EXPECT_GT(b.position.y, 100.0f);
    EXPECT_LT(b.position.y, 200.0f);
    run(b, 1, 0.125); // the second reaches weight 1 in this frame
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    EXPECT_EQ(b.count(), 1);
    EXPECT_FLOAT_EQ(b.position.y, 200.0f);
}

TEST(FxCameraBlender, EachEstablishedCameraRemovesTheOneBeforeIt) {
    CameraBlender b;
    bool gone[3] = {false, false, false};
    // The cameras stand at x = 0, 10 and 20, all at full weight, so a single frame has to clear
    // the first two and leave the view at 20.
    for (int i = 0; i < 3; ++i)
        addEstablished(b, 10.0f * i, 0.0f, &gone[i]);
    run(b, 1, 0.1);
    // The second removes the first, then the third removes the second.
    EXPECT_TRUE(gone[0]);
    EXPECT_TRUE(gone[1]);
    EXPECT_FALSE(gone[2]);
    EXPECT_FLOAT_EQ(b.position.x, 20.0f);
}

TEST(FxCameraBlender, DelayedCameraWaitsThenBlends) {
    CameraBlender b;
    CameraBlenderFactor* f = addFactor(b, V3(100.0f, 0.0f, -400.0f), 0);
    f->delay = 2.0;
    // Four frames of 0.5 s use up the 2 s delay exactly. The frame that ends the delay does not
    // blend yet; the weight first moves in the fifth.
    run(b, 4, 0.5);
    EXPECT_EQ(b.position, BASE);
    EXPECT_EQ(f->weight, 0.0f);
    run(b, 1, 0.5);
    EXPECT_FLOAT_EQ(b.position.x, 50.0f);
    run(b, 1, 0.5);
    EXPECT_FLOAT_EQ(b.position.x, 100.0f);
}

// Full weight alone does not make a camera replace the older one. While its delay runs it takes no
// part, so the view stays at x = 50 and the first camera lives on.
TEST(FxCameraBlender, DelayedCameraDoesNotRemoveTheOneBefore) {
    CameraBlender b;
    bool firstGone = false, secondGone = false;
    addEstablished(b, 50.0f, 0.0f, &firstGone);
    addEstablished(b, 0.0f, 50.0f, &secondGone)->delay = 1.0;
    run(b, 1, 0.5);
    EXPECT_FALSE(firstGone);
    EXPECT_FLOAT_EQ(b.position.x, 50.0f);
    // The first of these frames ends the delay, and the second blends the camera in at full weight
    // and removes the older one.
    run(b, 2, 0.5);
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(b.position, V3(0.0f, 50.0f, -400.0f));
}

// If the blender read the position before ticking the camera, the view would trail a following
// camera by a frame and still be at x = 0 here.
TEST(FxCameraBlender, FollowingCameraMovesBeforeItIsFolded) {
    CameraBlender b;
    MovingFactor* f = new MovingFactor();
    f->position = BASE;
    f->weight = 1.0f;
    b.add(f);
    run(b, 1, 0.5); // moved by 5 first, then folded at full weight
    EXPECT_FLOAT_EQ(b.position.x, 5.0f);
}

TEST(FxCameraBlender, InactiveCamerasAreSkippedAndMarkedOnesDeleted) {
    CameraBlender b;
    bool markedGone = false, inactiveGone = false;
    // Both cameras have full weight and stand away from the base, so a share taken from either
    // would move the view. The marked one is deleted, while the inactive one stays in the list and
    // is still counted.
    addEstablished(b, 100.0f, 0.0f, &markedGone)->pendingDelete = 1;
    addEstablished(b, 0.0f, 100.0f, &inactiveGone)->inactive = 1;
    run(b, 1, 0.5);
    EXPECT_TRUE(markedGone);
    EXPECT_FALSE(inactiveGone);
    EXPECT_EQ(b.position, BASE);
    EXPECT_EQ(b.count(), 1);
}

TEST(FxCameraBlender, JumpDropsEveryCamera) {
    CameraBlender b;
    bool gone[2] = {false, false};
    b.add(new NotingFactor(100.0f, 0.0f, -400.0f, &gone[0]));
    run(b, 8, 0.125);
    b.add(new NotingFactor(100.0f, 200.0f, -400.0f, &gone[1]));
    run(b, 2, 0.125);
    // A depth of its own shows that the jump leaves lookAt.z alone.
    b.lookAt.z = 7.0f;
    b.jumpTo(-60.0f, 25.0f, -300.0f);
    // Both are gone as soon as jumpTo returns, without waiting for a frame.
    EXPECT_TRUE(gone[0]);
    EXPECT_TRUE(gone[1]);
    EXPECT_EQ(b.count(), 0);
    EXPECT_EQ(b.basePosition, V3(-60.0f, 25.0f, -300.0f));
    EXPECT_EQ(b.lookAt, V3(-60.0f, 25.0f, 7.0f));
    run(b, 3, 0.125);
    EXPECT_EQ(b.position, V3(-60.0f, 25.0f, -300.0f));

    // The next blend starts from the point of the jump: halfway from 25 to 125 is 75.
    b.add(new NotingFactor(-60.0f, 125.0f, -300.0f, nullptr));
    run(b, 4, 0.125);
    EXPECT_FLOAT_EQ(b.position.y, 75.0f);
}

TEST(FxCameraBlender, ShakeRollsAndDiesAway) {
    CameraBlender b;
    b.shake(0.1, 0.5);
    double s = 0.0;
    // Eight steps of 1/16 s add up to 0.5 without rounding, so the exact comparison of elapsed
    // time and duration below holds.
    for (int i = 0; i < 8; ++i) {
        b.postTick(0.0, 0.0625);
        s += 0.0625;
        SCOPED_TRACE(s);
        // The strength is multiplied by the seconds left, not by a fraction of the duration. After
        // the first frame that is 0.1 * 0.4375 * cos(2).
        EXPECT_NEAR(b.roll, 0.1 * (0.5 - s) * std::cos(32.0 * s), 1e-6);
    }
    EXPECT_EQ(b.shakeElapsed, b.shakeDuration);
    EXPECT_EQ(b.roll, 0.0f);
    // Once over, the roll is left alone.
    b.roll = 0.25f;
    b.postTick(0.0, 0.05);
    EXPECT_EQ(b.roll, 0.25f);
}

TEST(FxCameraBlender, ShakeEndsExactlyWhenALongFrameOvershoots) {
    CameraBlender b;
    b.shake(0.2, 0.3);
    b.postTick(0.0, 0.2);
    EXPECT_NEAR(b.roll, 0.2 * 0.1 * std::cos(6.4), 1e-6);
    // The sum of 0.4 s passes the 0.3 s duration. The elapsed time is set to the duration itself,
    // which leaves no roll behind.
    b.postTick(0.0, 0.2);
    EXPECT_EQ(b.shakeElapsed, 0.3);
    EXPECT_EQ(b.roll, 0.0f);
}

TEST(FxCameraBlender, NewShakeRestarts) {
    CameraBlender b;
    b.shake(0.1, 0.5);
    b.postTick(0.0, 0.3);
    // The old shake still had 0.2 s to run. The new one replaces it and counts from 0, so 0.1 s
    // later 0.9 s remain.
    b.shake(0.4, 1.0);
    EXPECT_EQ(b.shakeElapsed, 0.0);
    b.postTick(0.0, 0.1);
    EXPECT_NEAR(b.roll, 0.4 * 0.9 * std::cos(3.2), 1e-6);
}

TEST(FxCameraBlender, EyeAndTargetCarryTheViewOffsetAndFractions) {
    CameraBlender b;
    CameraBlenderFactor* f = new CameraBlenderFactor();
    f->position = V3(10.5f, -7.25f, -400.0f);
    f->weight = 1.0f;
    b.add(f);
    // A depth other than 0 shows that the target takes its z from lookAt.
    b.lookAt.z = 1.0f;
    {
        // The fixed display lives just for this postTick; the eye and target read afterwards
        // already hold its offset.
        u3test::FixedDisplay display(shiftedDisplay());
        b.postTick(0.0, 0.1);
    }
    // 10.5 + 3 and -7.25 - 2: the offset goes to eye and target alike, so the view shifts without
    // turning, and fractions are not rounded off.
    EXPECT_EQ(b.eye, V3(13.5f, -9.25f, -400.0f));
    EXPECT_EQ(b.target, V3(13.5f, -9.25f, 1.0f));
}

TEST(FxContextBlender, RegisteredScreenWithABlendingCamera) {
    u3test::ScopedQel engine;
    // The lookup by name below finds the class only after this registration.
    registerFxClasses();
    RuntimeClass* c = RuntimeClassManager::getInstance()->findByName("ContextBlender");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parent, Context::classDescriptor());
    QelBase* made = QelBase::createObject(c);
    ASSERT_NE(made, nullptr);
    ContextBlender* screen = dynamic_cast<ContextBlender*>(made);
    ASSERT_NE(screen, nullptr);
    CameraBlender* blender = dynamic_cast<CameraBlender*>(screen->pCamera);
    ASSERT_NE(blender, nullptr);
    EXPECT_EQ(screen->getBlender(), blender);

    // The screen's tick drives the fold after its contents.
    CameraBlenderFactor* f = new CameraBlenderFactor();
    f->position = V3(100.0f, 0.0f, -400.0f);
    blender->add(f);
    engine->maxFrameDuration = 1.0;
    // The tick below is passed a dt of 0, yet the camera reaches half weight: the step comes from
    // the engine's frame delta.
    engine.setFrameDelta(0.5);
    screen->tick(0.0, 0.0);
    EXPECT_FLOAT_EQ(blender->position.x, 50.0f);
    EXPECT_FLOAT_EQ(blender->eye.x, 50.0f);
    // The pointer screen is a cast of this same object, so it is deleted once.
    delete made;
}
