#include <cmath>
#include <string>
#include <vector>

#include "PigFixture.h"
#include "HeadlessLevel.h"
#include "engine/Angles.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/Hull.h"
#include "game/mechanisms/Platform.h"
#include "game/mechanisms/Rotator.h"
#include "game/mechanisms/Switch.h"
#include "game/world/EditorObject.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"

namespace {

// A level with straight paths and the platforms or rotators a test puts on them, ticked by hand
// with a chosen frame number.
class MovingParts : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        addPig(V3(5000.0f, 0.0f, 0.0f));
    }
    BezierPath* addPath(V3 at, V3 to) {
        BezierPath* path = new BezierPath();
        server->registerObject(path, 0);
        controller->objectList->netAdd(path);
        path->local_construct();
        path->setPosition(at);
        path->addVertex(V3(0.0f, 0.0f, 0.0f));
        path->addVertex(to);
        return path;
    }
    Platform* addPlatform(BezierPath* path) {
        Platform* platform = new Platform();
        server->registerObject(platform, 0);
        controller->objectList->netAdd(platform);
        platform->local_construct();
        platform->pPath.set(path);
        platform->netPostReplicate();
        return platform;
    }
    Rotator* addRotator() {
        Rotator* rotator = new Rotator();
        server->registerObject(rotator, 0);
        controller->objectList->netAdd(rotator);
        rotator->local_construct();
        return rotator;
    }
    // n ticks of dt seconds, each in a frame of its own.
    void ticks(A99Object* object, int n, double dt) {
        for (int i = 0; i < n; ++i) {
            setFrameNumber(++frameNumber);
            time += dt;
            object->tick(time, dt);
        }
    }
    // Jumps the frame number on, as if frames passed without the object.
    void skipFrames(int n) { setFrameNumber(frameNumber += n); }

    int frameNumber = 100;
    double time = 0.0;
};

} // namespace

TEST_F(MovingParts, APlatformThatIsNotActivatedNeverMovesUntilSwitched) {
    Platform* platform = addPlatform(addPath(V3(100.0f, 50.0f, 0.0f), V3(400.0f, 0.0f, 0.0f)));
    platform->bActivated = false;
    ticks(platform, 40, 0.1);
    EXPECT_EQ(platform->pathAlpha, 0.0f);
    EXPECT_FLOAT_EQ(platform->position.x, 100.0f);
    EXPECT_FLOAT_EQ(platform->position.y, 50.0f);
    platform->onSwitch();
    ticks(platform, 5, 0.1);
    EXPECT_NEAR(platform->pathAlpha, 0.05f, 1e-5f);
    EXPECT_GT(platform->position.x, 100.0f);
    EXPECT_EQ(platform->position.x, platform->pathPosition.x);
}

TEST_F(MovingParts, APlatformStartsAtTheFirstSwitchAndTurnsOnlyAtAnEndOncePerFrame) {
    Platform* platform = addPlatform(addPath(V3(0.0f, 0.0f, 0.0f), V3(400.0f, 0.0f, 0.0f)));
    platform->bActivated = false;
    platform->bOnceOnly = true;
    platform->pathSpeed = 0.5f;

    platform->onSwitch();
    EXPECT_TRUE(platform->bActivated);
    EXPECT_EQ(platform->pathDir, 1) << "the first switch only starts it";
    ticks(platform, 5, 0.1);
    skipFrames(5);
    platform->onSwitch();
    EXPECT_EQ(platform->pathDir, 1) << "a switch in the middle does nothing";
    ticks(platform, 20, 0.1);
    EXPECT_EQ(platform->pathAlpha, 1.0f);
    EXPECT_EQ(platform->pathDir, 1) << "a once-only platform stops at the end";

    // Two switches in one frame act once; one in the next frame is not older than the previous
    // frame either.
    skipFrames(10);
    platform->onSwitch();
    platform->onSwitch();
    EXPECT_EQ(platform->pathDir, -1);
    skipFrames(1);
    platform->onSwitch();
    EXPECT_EQ(platform->pathDir, -1);
    ticks(platform, 25, 0.1);
    EXPECT_EQ(platform->pathAlpha, 0.0f);
    EXPECT_FLOAT_EQ(platform->position.x, 0.0f);

    // The pig's touch counts only on a touch-activated platform.
    skipFrames(10);
    platform->onPigTouch();
    EXPECT_EQ(platform->pathDir, -1);
    platform->bActivatedByTouch = true;
    skipFrames(10);
    platform->onPigTouch();
    EXPECT_EQ(platform->pathDir, 1);
}

TEST_F(MovingParts, StandingStillOnATouchPlatformStartsItOnceAndSteppingOnAgainAtAnEndSendsItBack) {
    Platform* platform = addPlatform(addPath(V3(0.0f, 0.0f, 0.0f), V3(400.0f, 0.0f, 0.0f)));
    platform->bActivated = false;
    platform->bOnceOnly = true;
    platform->bActivatedByTouch = true;
    platform->pathSpeed = 1.0f;
    // Touched in every frame until well past the end.
    for (int i = 0; i < 30; ++i) {
        ticks(platform, 1, 0.1);
        platform->onPigTouch();
    }
    EXPECT_EQ(platform->pathAlpha, 1.0f);
    EXPECT_EQ(platform->pathDir, 1);
    // Off for a while, then on again.
    ticks(platform, 3, 0.1);
    platform->onPigTouch();
    EXPECT_EQ(platform->pathDir, -1);
}

// An orientation that turns the platform with its path also has the editor refuse R over it, with
// its reason; one that keeps the placed turn lets R turn it, and so does a platform without a path.
TEST_F(MovingParts, APlatformTurnsWithItsPathByItsOrientation) {
    struct Case {
        int orientation;
        float pathAngle;
        float maxBankAngle;
        float rotation;
    };
    const float limit = Platform::ANGLE_LIMIT;
    const Case cases[] = {
        {0, PI / 4, limit, 0.3f}, // as placed
        {1, PI / 4, limit, PI / 4},
        {1, -PI / 4, limit, -PI / 4},
        {2, PI / 4, 0.2f, 0.6872234f}, // the fixed limit, whatever the bank angle
        {2, -PI / 4, 0.2f, -0.6872234f},
        {2, 0.5f, 0.2f, 0.5f},
        {3, PI / 4, 0.2f, 0.2f * std::sin(PI / 4)},
        {3, -PI / 4, limit, limit * std::sin(-PI / 4)},
        // Values outside the four, which a level file may hold, leave it too.
        {4, PI / 4, limit, 0.3f},
        {-1, PI / 4, limit, 0.3f},
    };
    for (const Case& c : cases) {
        const float length = 300.0f;
        Platform* platform = addPlatform(
            addPath(V3(0.0f, 0.0f, 0.0f), V3(length * std::cos(c.pathAngle), length * std::sin(c.pathAngle), 0.0f)));
        ASSERT_TRUE(readAsFileBrings(platform, "orientationEnum", c.orientation));
        platform->maxBankAngle = c.maxBankAngle;
        platform->rotation.z = 0.3f;
        const bool keepsItsTurn = c.rotation == 0.3f;
        EXPECT_EQ(platform->whyNot(EditorObject::TURNING).find("a platform takes its turn from its path") ==
                      std::string::npos,
                  keepsItsTurn)
            << c.orientation;
        ticks(platform, 3, 0.1);
        EXPECT_NEAR(platform->rotation.z, c.rotation, 1e-4f) << c.orientation << " at " << c.pathAngle;
        for (const EditorObject::Reshaping other : {EditorObject::SCALING, EditorObject::MIRRORING})
            EXPECT_EQ(platform->whyNot(other), "") << c.orientation;
        platform->pPath.set(nullptr);
        EXPECT_EQ(platform->whyNot(EditorObject::TURNING), "") << c.orientation << " without a path";
    }
}

TEST_F(MovingParts, TheDefaultRotatorSwingsFromMinusToPlusAnEighthOfPiInTenSecondsAndBack) {
    Rotator* rotator = addRotator();
    rotator->netPostReplicate();
    EXPECT_FLOAT_EQ(rotator->rotation.z, -PI / 8);
    ticks(rotator, 50, 0.1);
    EXPECT_NEAR(rotator->rotation.z, 0.0f, 1e-4f);
    // No end delay: it turns at once on reaching the end (after 10 s, within a tick's rounding).
    int n = 50;
    while (rotator->rotatorDir == 1 && n < 200) {
        ticks(rotator, 1, 0.1);
        ++n;
    }
    EXPECT_NEAR(n, 100, 1);
    EXPECT_FLOAT_EQ(rotator->rotation.z, PI / 8);
    ticks(rotator, 25, 0.1);
    EXPECT_NEAR(rotator->rotation.z, PI / 16, 1e-4f);
}

TEST_F(MovingParts, ARotatorHeadingPastItsStartWaitsTheEndDelayThenSwingsTheOtherWay) {
    Rotator* rotator = addRotator();
    rotator->rotatorDir = -1;
    rotator->endpointDelay = 1.0;
    rotator->bSinusoidal = true;
    rotator->netPostReplicate();
    ticks(rotator, 10, 0.1);
    EXPECT_EQ(rotator->rotatorDir, -1) << "still waiting after 1 s";
    EXPECT_FLOAT_EQ(rotator->rotation.z, rotator->angle1);
    ticks(rotator, 1, 0.1);
    EXPECT_EQ(rotator->rotatorDir, 1);
    ticks(rotator, 5, 0.1);
    // Eased: (1 - cos(pi * 0.05)) / 2 of the way.
    const float b = (1.0f - std::cos(PI * 0.05f)) / 2.0f;
    EXPECT_NEAR(rotator->rotation.z, rotator->angle1 + (rotator->angle2 - rotator->angle1) * b, 1e-5f);
}

TEST_F(MovingParts, AOnceOnlyRotatorStopsAtTheFirstEndAndOnlyASwitchThereSendsItBack) {
    Rotator* rotator = addRotator();
    rotator->bOnceOnly = true;
    rotator->rotatorSpeed = 0.5f;
    rotator->netPostReplicate();
    rotator->onSwitch(); // the first use only starts it (it already runs)
    ticks(rotator, 5, 0.1);
    skipFrames(5);
    rotator->onSwitch();
    EXPECT_EQ(rotator->rotatorDir, 1) << "moving: nothing";
    ticks(rotator, 30, 0.1);
    EXPECT_EQ(rotator->rotatorAlpha, 1.0f);
    EXPECT_EQ(rotator->rotatorDir, 1);
    EXPECT_FLOAT_EQ(rotator->rotation.z, rotator->angle2);
    skipFrames(5);
    rotator->onSwitch();
    rotator->onSwitch();
    EXPECT_EQ(rotator->rotatorDir, -1);
    ticks(rotator, 30, 0.1);
    EXPECT_EQ(rotator->rotatorAlpha, 0.0f);
    EXPECT_FLOAT_EQ(rotator->rotation.z, rotator->angle1);
}

TEST_F(MovingParts, AnIdleRotatorKeepsItsAngleAndAHandSetRotationUntilItsParameterMoves) {
    Rotator* rotator = addRotator();
    rotator->bActivated = false;
    rotator->rotatorAlpha = 0.25f;
    rotator->angle1 = 0.0f;
    rotator->angle2 = 1.0f;
    rotator->netPostReplicate();
    EXPECT_FLOAT_EQ(rotator->rotation.z, 0.25f);
    ticks(rotator, 10, 0.1);
    EXPECT_FLOAT_EQ(rotator->rotation.z, 0.25f);
    rotator->rotation.z = 2.0f;
    ticks(rotator, 10, 0.1);
    EXPECT_FLOAT_EQ(rotator->rotation.z, 2.0f) << "the parameter did not move";
    rotator->onSwitch();
    ticks(rotator, 1, 0.1);
    EXPECT_NEAR(rotator->rotation.z, 0.26f, 1e-5f);
}

namespace {

class PlatformRide : public gametest::PigLevel {};

} // namespace

TEST_F(PlatformRide, ASwitchStartsAPlatformThatCarriesThePigAlongItsPath) {
    for (int i = 0; i < 4; ++i)
        addSkin("switch:" + std::to_string(i), 48.0f, 48.0f);
    addSound("switchButton");
    // A path from (-600, 300) to (600, 300); the platform's deck runs 200 either side of it.
    BezierPath* path = new BezierPath();
    server->registerObject(path, 0);
    controller->objectList->netAdd(path);
    path->local_construct();
    path->setPosition(V3(-600.0f, 300.0f, 0.0f));
    path->addVertex(V3(0.0f, 0.0f, 0.0f));
    path->addVertex(V3(1200.0f, 0.0f, 0.0f));
    Platform* platform = new Platform();
    server->registerObject(platform, 0);
    controller->objectList->netAdd(platform);
    platform->local_construct();
    platform->setPosition(V3(-600.0f, 300.0f, 0.0f));
    platform->local_createHull();
    platform->pHull->addVertex(-200.0f, 0.0f, 0.0f, false);
    platform->pHull->addVertex(200.0f, 0.0f, 0.0f, true);
    platform->pPath.set(path);
    platform->bActivated = false;
    platform->bOnceOnly = true;
    platform->pathSpeed = 0.25f;
    platform->netPostReplicate();

    // The pig lands on the deck, where an automatic switch waits.
    pig->physPoint.position = pig->physPoint.oldPosition = V3(-550.0f, 302.0f, 0.0f);
    pig->setGroundSegment(nullptr);
    Switch* s = new Switch();
    server->registerObject(s, 0);
    controller->objectList->netAdd(s);
    s->local_construct();
    s->bAutomatic = true;
    s->bOnceOnly = true;
    s->setPosition(V3(-550.0f, 340.0f, 0.0f));
    s->netPostReplicate();
    s->target1.set(platform);
    // As in a level, the object list ticks before the pig.
    beforeTick = [&] {
        s->tick(time + DT, DT);
        platform->tick(time + DT, DT);
    };
    auto run = [&] { step(); };
    run();
    run();
    ASSERT_NE(pig->groundSegment.get(), nullptr);
    ASSERT_EQ(pig->groundSegment->pHull, platform->pHull);
    EXPECT_TRUE(platform->bActivated);
    const float startX = pig->physPoint.position.x;
    const float startPlatformX = platform->position.x;
    const float startAlpha = platform->pathAlpha;
    for (int i = 0; i < 40; ++i)
        run();
    // 40 frames of 0.05 s at a quarter of 1200 a second: 600 along the path, and the pig with it.
    EXPECT_NEAR(platform->pathAlpha - startAlpha, 0.5f, 1e-4f);
    EXPECT_NEAR(platform->position.x - startPlatformX, 600.0f, 20.0f);
    EXPECT_NEAR(pig->physPoint.position.x - startX, platform->position.x - startPlatformX, 0.01f);
    EXPECT_NEAR(pig->physPoint.position.y, 300.0f, 0.01f);
    EXPECT_EQ(pig->groundSegment->pHull, platform->pHull);
}
