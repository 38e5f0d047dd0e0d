// Pictures of the levels in play, for a designer to look at (level_pictures; run by hand, not by
// CTest): each level read out of the built archives and played by its route in a window with
// the data set's own pictures, at 800 x 600 and at 1024 x 768, and drawn as the player sees it
// (textures filtered as a new player's settings filter them) at the start of play and then every
// ten seconds (or as many as U3_PICTURE_SECONDS says) until the level is won, and once more
// after it. The pictures go to the folder U3_SCREENSHOT_DIR names, as
// "<level>-<width>-<second>.png" (the last as "<level>-<width>-end.png").
//
// A window is always smaller than the screen it opens on, so the 1024 x 768 pictures need an X
// screen larger than that; on a smaller one the window falls back to 800 x 600 and those tests
// fail rather than keep 800 x 600 pictures under the larger size's name.
//
//   U3_SCREENSHOT_DIR=/tmp/levels xvfb-run -a -s "-screen 0 1280x1024x24" level_pictures
//   (level_pictures is build/tests/game/benchmark/level_pictures)
//   ... level_pictures --gtest_filter='*/a1_*'      one level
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
#include "app/Global.h"
#include "app/HSTdata.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/screens/ContextLevelManager.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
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
};

TEST_P(LevelPictures, InPlay) {
    if (IsSkipped() || HasFatalFailure())
        return;
    const levelgen::LevelDescription& level = levelgen::levelDescriptions()[GetParam().level];
    std::vector<levelgen::Press> route;
    std::string error;
    ASSERT_TRUE(levelgen::parseRoute(level.route, route, error)) << error;

    auto* screen = new ContextLevelManager(GetParam().level, SEED);
    stack->push(screen);
    GameController* c = static_cast<MyRootObject*>(screen->server->root)->gameController;
    for (int i = 0; i < 1800 && c->state < GameController::STATE_PLAYING; ++i)
        step();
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
    screen->bCloseRequested = true;
    step();
    delete screen;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPictures, ::testing::ValuesIn(allShots()),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             const char* name = levelgen::levelDescriptions()[info.param.level].name;
                             return std::string(name) + "_" + std::to_string(info.param.width);
                         });

} // namespace
