#include <vector>

#include "FatalPath.h"
#include "HeadlessLevel.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "render/Skin.h"
#include "scene/EventManager.h"
#include "game/world/CameraFollowPig.h"
#include "game/world/CameraStatic.h"
#include "game/pig/Pig.h"

using u3test::HeadlessLevel;

namespace {

// A level with a pig whose position the tests set directly; the view is the default 800 x 600
// and the playing area the controller's default {-4000, 6000, 4000, 0}.
class Cameras : public HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        pig = new Pig();
        controller->pigList->addLast(pig);
    }
    void putPig(float x, float y) { pig->position = V3(x, y, 0.0f); }
    void tick(CameraFollowPig& camera) { camera.tick(0.0, FRAME); }

    Pig* pig = nullptr;
};

void expectAt(const Camera& camera, float x, float y, float z) {
    EXPECT_EQ(camera.position.x, x);
    EXPECT_EQ(camera.position.y, y);
    EXPECT_EQ(camera.position.z, z);
    // The target is straight ahead.
    EXPECT_EQ(camera.lookAt.x, x);
    EXPECT_EQ(camera.lookAt.y, y);
}

} // namespace

TEST_F(Cameras, ANewFollowerStartsOnThePigAtTheStandardDepth) {
    putPig(123.5f, 2345.25f);
    CameraFollowPig camera;
    EXPECT_EQ(camera.position.x, 123.5f);
    EXPECT_EQ(camera.position.y, 2345.25f);
    EXPECT_EQ(camera.position.z, -400.0f);

    // Limits act from the first tick: a pig below the playing area's bottom edge.
    putPig(-10.0f, -500.0f);
    CameraFollowPig low;
    EXPECT_EQ(low.position.y, -500.0f);
    tick(low);
    expectAt(low, -10.0f, 300.0f, -400.0f);
}

TEST_F(Cameras, TheFollowerHasADeadZoneOfATenthOfTheView) {
    putPig(0.0f, 3000.0f);
    CameraFollowPig camera;
    for (int i = 0; i < 3; ++i) {
        tick(camera);
        expectAt(camera, 0.0f, 3000.0f, -400.0f);
    }
    // Right: the camera does not move until the pig is 80 units right of the centre, then
    // keeps it exactly there; up likewise with 60 units.
    struct Step {
        float pigX, pigY, cameraX, cameraY;
    };
    const std::vector<Step> steps = {
        {50.0f, 3000.0f, 0.0f, 3000.0f},    {80.0f, 3000.0f, 0.0f, 3000.0f},    {81.0f, 3000.0f, 1.0f, 3000.0f},
        {200.0f, 3000.0f, 120.0f, 3000.0f}, {190.0f, 3000.0f, 120.0f, 3000.0f}, {40.0f, 3000.0f, 120.0f, 3000.0f},
        {39.0f, 3000.0f, 119.0f, 3000.0f},  {39.0f, 3059.0f, 119.0f, 3000.0f},  {39.0f, 3100.0f, 119.0f, 3040.0f},
        {39.0f, 2900.0f, 119.0f, 2960.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "pig at " << s.pigX << ", " << s.pigY);
        putPig(s.pigX, s.pigY);
        tick(camera);
        expectAt(camera, s.cameraX, s.cameraY, -400.0f);
    }
}

TEST_F(Cameras, TheFollowerStopsAtHalfAViewFromEachEdge) {
    struct Case {
        float pigX, pigY, cameraX, cameraY;
    };
    const std::vector<Case> cases = {
        {-9000.0f, 3000.0f, -3600.0f, 3000.0f}, // left
        {9000.0f, 3000.0f, 3600.0f, 3000.0f}, // right
        {0.0f, 9000.0f, 0.0f, 5700.0f}, // top
        {0.0f, -9000.0f, 0.0f, 300.0f}, // bottom
        {-3700.0f, 3000.0f, -3600.0f, 3000.0f}, // the dead zone would pass the limit
        {-3650.0f, 3000.0f, -3570.0f, 3000.0f}, // the dead zone within the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pig at " << c.pigX << ", " << c.pigY);
        putPig(0.0f, 3000.0f);
        CameraFollowPig camera;
        putPig(c.pigX, c.pigY);
        for (int i = 0; i < 3; ++i)
            tick(camera);
        expectAt(camera, c.cameraX, c.cameraY, -400.0f);
    }
}

TEST_F(Cameras, APlayingAreaSmallerThanTheViewTakesTheRightAndTopLimits) {
    controller->playingArea = {-100.0f, 200.0f, 100.0f, 0.0f};
    putPig(0.0f, 100.0f);
    CameraFollowPig camera;
    tick(camera);
    expectAt(camera, -300.0f, -100.0f, -400.0f);

    CameraStatic fixed(0.0f, 100.0f, -400.0f);
    expectAt(fixed, -300.0f, -100.0f, -400.0f);
}

TEST_F(Cameras, AStaticCameraKeepsAMarginScaledWithItsDepth) {
    struct Case {
        float x, y, z, cameraX, cameraY;
    };
    const std::vector<Case> cases = {
        {-9000.0f, -9000.0f, -400.0f, -3600.0f, 300.0f}, // standard depth: half a view
        {9000.0f, 9000.0f, -400.0f, 3600.0f, 5700.0f},
        {-9000.0f, -9000.0f, -800.0f, -3200.0f, 600.0f}, // twice as far: a whole view
        {9000.0f, 9000.0f, -800.0f, 3200.0f, 5400.0f},
        {-3500.0f, 500.0f, -800.0f, -3200.0f, 600.0f},
        {250.0f, 2500.0f, -800.0f, 250.0f, 2500.0f}, // inside: where it was asked to be
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y << ", " << c.z);
        CameraStatic camera(c.x, c.y, c.z);
        expectAt(camera, c.cameraX, c.cameraY, c.z);
        // It never moves, wherever the pig goes.
        putPig(-9000.0f, -9000.0f);
        camera.tick(0.0, FRAME);
        expectAt(camera, c.cameraX, c.cameraY, c.z);
    }
}

TEST_F(Cameras, AFollowerBlendsInOverItsDuration) {
    putPig(0.0f, 3000.0f);
    CameraFollowPig camera;
    camera.blendDuration = 0.5;
    camera.tick(0.0, 0.25);
    EXPECT_FLOAT_EQ(camera.weight, 0.5f);
}

TEST_F(Cameras, AFollowerInALevelWithoutAPigIsFatal) {
    controller->pigList->remove(pig);
    delete pig;
    EXPECT_FATAL(CameraFollowPig(), "result ?!= ?NULL");
}
