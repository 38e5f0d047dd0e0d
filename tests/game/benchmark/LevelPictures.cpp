// Pictures of the levels in play, for a designer to look at (level_pictures; run by hand, not by
// CTest): each level read out of the built archives and played by its route in a window with
// the data set's own pictures, at 800 x 600 and at 1024 x 768, and drawn as the player sees it
// (textures filtered as a new player's settings filter them) at the start of play and then every
// ten seconds (or as many as U3_PICTURE_SECONDS says) until the level is won, and once more
// after it. The pictures go to the folder U3_SCREENSHOT_DIR names, as
// "<level>-<width>-<second>.png" (the last as "<level>-<width>-end.png").
//
// SlabEnds draws, for every slab of earth of the level, the pig walking into each of its ends and
// an apple rolled against each end, as "<level>-<width>-slab<n>-<left|right>-<pig|apple>.png":
// what is drawn as earth there should be solid, and nothing should stand or lie inside it.
//
// A window is always smaller than the screen it opens on, so the 1024 x 768 pictures need an X
// screen larger than that; on a smaller one the window falls back to 800 x 600 and those tests
// fail rather than keep 800 x 600 pictures under the larger size's name.
//
//   U3_SCREENSHOT_DIR=/tmp/levels xvfb-run -a -s "-screen 0 1280x1024x24" level_pictures
//   (level_pictures is build/tests/game/benchmark/level_pictures)
//   ... level_pictures --gtest_filter='*/a1_*'      one level
//   ... level_pictures --gtest_filter='*SlabEnds/b1_*'   b1's slabs only
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GameScreenTest.h"
#include "LevelDescriptions.h"
#include "Route.h"
#include "Things.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/geometry/Terrain.h"
#include "game/pig/Apple.h"
#include "game/screens/ContextLevelManager.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "net/NetRole.h"
#include "menu/ContextManager.h"
#include "object/LiveChildren.h"
#include "render/QelGraphics.h"

namespace {

double pictureInterval() {
    const char* seconds = getenv("U3_PICTURE_SECONDS");
    return seconds && atof(seconds) > 0.0 ? atof(seconds) : 10.0;
}
// The same seed as the route player's, so that the route plays out the same.
constexpr unsigned SEED = 20261215;

struct Shot {
    int level;
    int width;
    int height;
};

std::vector<Shot> allShots() {
    std::vector<Shot> shots;
    for (int level = 0; level < 32; ++level) {
        shots.push_back({level, 800, 600});
        shots.push_back({level, 1024, 768});
    }
    return shots;
}

class LevelPictures : public u3test::GameScreenTest, public ::testing::WithParamInterface<Shot> {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        graphicsSettings = "screenWidth=" + std::to_string(GetParam().width) +
                           "\nscreenHeight=" + std::to_string(GetParam().height) + "\n";
        bilinearFilter = true;
        if (!openGameScreenAtDetail(1))
            return;
        ASSERT_EQ(qel->graphics->screenWidth, GetParam().width)
            << "the X screen is too small for a window of " << GetParam().width << " x " << GetParam().height;
        ASSERT_EQ(qel->graphics->screenHeight, GetParam().height);
        qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
        global->hst.bInGameMusic = 0;
        ProfileData& profiles = global->profileData;
        ASSERT_GE(profiles.addProfile("Designer"), 0);
        profiles.profiles[profiles.currentProfile].currentLevel = GetParam().level;
    }

    // One frame of the route's pace, with its frame delta exactly the step.
    void step() {
        clock.advanceSeconds(levelgen::FRAME_STEP);
        FrameLimiter& limiter = qel->frameLimiter;
        limiter.previousFrameTime = 0.0;
        limiter.lastFrameTime = levelgen::FRAME_STEP;
        qel->frame(stack);
        QelInput* input = qel->input;
        memcpy(input->oldKeys, input->keys, sizeof(input->keys));
    }

    void keepPicture(const std::string& level, const std::string& moment) {
        draw();
        keep(level + "-" + std::to_string(GetParam().width) + "-" + moment + ".png");
    }

    // The level's screen, played until the level is under way.
    GameController* startLevel() {
        screen = new ContextLevelManager(GetParam().level, SEED);
        stack->push(screen);
        GameController* c = static_cast<MyRootObject*>(screen->server->root)->gameController;
        for (int i = 0; i < 1800 && c->state < GameController::STATE_PLAYING; ++i)
            step();
        EXPECT_EQ(c->state, GameController::STATE_PLAYING);
        return c;
    }
    void closeLevel() {
        screen->bCloseRequested = true;
        step();
        delete screen;
        screen = nullptr;
    }

    ContextLevelManager* screen = nullptr;
};

TEST_P(LevelPictures, InPlay) {
    if (IsSkipped() || HasFatalFailure())
        return;
    const levelgen::LevelDescription& level = levelgen::levelDescriptions()[GetParam().level];
    std::vector<levelgen::Press> route;
    std::string error;
    ASSERT_TRUE(levelgen::parseRoute(level.route, route, error)) << error;

    GameController* c = startLevel();
    ASSERT_EQ(c->state, GameController::STATE_PLAYING);

    const std::pair<levelgen::Control, int> controls[] = {{levelgen::Control::Left, HSTblock::CONTROL_LEFT},
                                                          {levelgen::Control::Right, HSTblock::CONTROL_RIGHT},
                                                          {levelgen::Control::Jump, HSTblock::CONTROL_UP},
                                                          {levelgen::Control::Carry, HSTblock::CONTROL_DOWN},
                                                          {levelgen::Control::Use, HSTblock::CONTROL_FIRE}};
    const int end = levelgen::routeEnd(route) + 600;
    const double interval = pictureInterval();
    const int every = std::max(1, static_cast<int>(interval / levelgen::FRAME_STEP + 0.5));
    for (int frame = 0; frame < end && c->state < GameController::STATE_RESULT; ++frame) {
        if (frame % every == 0) {
            char moment[32];
            snprintf(moment, sizeof moment, "%05.1f", frame * levelgen::FRAME_STEP);
            keepPicture(level.name, moment);
        }
        for (const auto& [control, slot] : controls)
            qel->input->keys[global->hst.keys[2 * slot]] = levelgen::isDown(route, control, frame) ? 1 : 0;
        step();
    }
    for (int i = 0; i < 90; ++i)
        step();
    keepPicture(level.name, "end");
    printf("%s: %s at %.2f s\n", level.name, c->state >= GameController::STATE_RESULT ? "ended" : "not ended",
           c->levelStats.time);
    closeLevel();
}

TEST_P(LevelPictures, SlabEnds) {
    if (IsSkipped() || HasFatalFailure())
        return;
    const levelgen::LevelDescription& level = levelgen::levelDescriptions()[GetParam().level];
    std::vector<levelgen::Ledge> slabs;
    for (const levelgen::Thing& thing : level.things)
        if (const auto* slab = std::get_if<levelgen::Ledge>(&thing))
            slabs.push_back(*slab);
    if (slabs.empty())
        GTEST_SKIP() << level.name << " has no slab";

    GameController* c = startLevel();
    ASSERT_EQ(c->state, GameController::STATE_PLAYING);
    Terrain* terrain = nullptr;
    for (QelBase* child : liveChildren(c->objectList))
        if (!terrain)
            terrain = dynamic_cast<Terrain*>(child);
    ASSERT_NE(terrain, nullptr);
    const auto groundAt = [terrain](float x) {
        float ground = 0.0f;
        terrain->getHeightAt(x, &ground, nullptr, nullptr);
        return ground;
    };
    const auto standOn = [&](PhysicsObject* thing, float x, V3 velocity) {
        const float ground = groundAt(x);
        thing->setGroundSegment(nullptr);
        thing->physPoint.position = thing->physPoint.oldPosition = V3(x, ground + 2.0f, 0.0f);
        thing->velocity = velocity;
    };
    auto* pig = static_cast<PhysicsObject*>(c->findPig());
    Apple* apple = nullptr;
    for (Apple* candidate : liveChildren<Apple>(c->appleList))
        if (!apple && !candidate->bSpoiled)
            apple = candidate;
    if (!apple) {
        // A level of sweets alone: an apple of its own for the pictures.
        NetRole::setCurrent(screen->server);
        apple = Apple::create(V3(slabs[0].x, slabs[0].top + 40.0f, 0.0f), false);
        NetRole::setCurrent(nullptr);
    }
    const int right = global->hst.keys[2 * HSTblock::CONTROL_RIGHT],
              left = global->hst.keys[2 * HSTblock::CONTROL_LEFT];
    const auto play = [this](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / levelgen::FRAME_STEP); ++i)
            step();
    };
    for (size_t n = 0; n < slabs.size(); ++n)
        for (const bool leftEnd : {true, false}) {
            const float end = leftEnd ? slabs[n].x : slabs[n].x + slabs[n].width;
            const float outwards = leftEnd ? -1.0f : 1.0f;
            const std::string name = "slab" + std::to_string(n) + (leftEnd ? "-left" : "-right");
            const float from = end + outwards * 160.0f;
            // An end buried in the ground, or under the level's wall, is not come to from outside.
            if (groundAt(from) > slabs[n].top + 50.0f || groundAt(end + outwards * 4.0f) > slabs[n].top)
                continue;
            // The pig walks into the end from outside it.
            standOn(pig, from, V3(0.0f, 0.0f, 0.0f));
            qel->input->keys[leftEnd ? right : left] = 1;
            play(1.5);
            keepPicture(level.name, name + "-pig");
            qel->input->keys[leftEnd ? right : left] = 0;
            // An apple rolled at the end, the pig standing back.
            standOn(pig, end + outwards * 260.0f, V3(0.0f, 0.0f, 0.0f));
            apple->bResting = false;
            apple->bHasLanded = true;
            standOn(apple, end + outwards * 90.0f, V3(-outwards * 400.0f, 60.0f, 0.0f));
            play(2.5);
            keepPicture(level.name, name + "-apple");
        }
    closeLevel();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPictures, ::testing::ValuesIn(allShots()),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             const char* name = levelgen::levelDescriptions()[info.param.level].name;
                             return std::string(name) + "_" + std::to_string(info.param.width);
                         });

} // namespace
