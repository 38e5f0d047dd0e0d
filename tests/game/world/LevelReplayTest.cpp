// A level's course follows from its seed and its player's input alone: every draw that changes
// the level's state comes from the level's seeded generator, and whatever only changes what is
// drawn or heard draws from the cosmetic source, which never moves it. Each level of the shipped
// levels archive is played from its seed with a scripted player, and the state hash of the
// world (MyServer::stateHash) compared.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HeadlessLevel.h"
#include "StandInPictures.h"
#include "app/Global.h"
#include "app/PlayerProfile.h"
#include "engine/FileManager.h"
#include "engine/MemoryFile.h"
#include "engine/Random.h"
#include "game/screens/ContextLevelManager.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "language/LevelTexts.h"
#include "net/NetRole.h"

namespace {

// The scripted player: the controls held in a frame, by frame number from the level's start.
// It runs right and left through the level's start, jumps now and then and kicks with Use
// held, so that it meets apples, creatures and mechanisms near the pig's start.
struct Hold {
    int from;
    int to;
    int control;
};
const Hold SCRIPT[] = {
    {.from = 0, .to = 160, .control = HSTblock::CONTROL_RIGHT},
    {.from = 160, .to = 260, .control = HSTblock::CONTROL_LEFT},
    {.from = 200, .to = 240, .control = HSTblock::CONTROL_FIRE},
    {.from = 260, .to = 360, .control = HSTblock::CONTROL_RIGHT},
};
constexpr int FRAMES = 360;
constexpr int JUMP_EVERY = 45;

// What may differ between two plays without moving the level: the cosmetic source's seed, how
// much it is drawn from between frames and the effects detail (weather or none).
struct Cosmetics {
    unsigned seed;
    int drawsPerFrame;
    int detail;
};

class LevelReplay : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        standIns = gametest::addStandInPictures(*resources);
        // The score a sweet shows when it is eaten.
        addFont("fontSmallOutline");
        files = std::make_unique<FileManager>();
        files->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
        engine->fileManager = files.get();
    }
    void TearDown() override {
        NetRole::setCurrent(server);
        HeadlessLevel::TearDown();
        engine->fileManager = nullptr;
    }

    // Plays the level through the level screen, as the valley map starts it but with the given
    // seed, and returns the state hash of its world after the script.
    uint32_t play(int number, uint32_t seed, const Cosmetics& cosmetics) {
        srand(cosmetics.seed);
        global->hst.detail = cosmetics.detail;
        setFrameNumber(0);
        ContextLevelManager screen(number, seed);
        for (int frame = 0; frame < FRAMES; ++frame) {
            std::vector<int> down;
            for (const Hold& hold : SCRIPT)
                if (frame >= hold.from && frame < hold.to)
                    down.push_back(global->hst.keys[2 * hold.control]);
            if (frame % JUMP_EVERY == JUMP_EVERY - 1)
                down.push_back(global->hst.keys[2 * HSTblock::CONTROL_UP]);
            setKeys(down);
            for (int i = 0; i < cosmetics.drawsPerFrame; ++i)
                randomFraction();
            engine->frameCounter++;
            clock.advanceSeconds(FRAME);
            screen.tick(0.0, FRAME);
        }
        const int32_t state = static_cast<MyRootObject*>(screen.server->root)->gameController->state;
        EXPECT_GE(state, GameController::STATE_PLAYING) << "the level never came into play";
        return screen.server->stateHash();
    }

    gametest::StandIns standIns;
    std::unique_ptr<FileManager> files;
};

const Cosmetics PLAIN{.seed = 1, .drawsPerFrame = 0, .detail = 0};
const Cosmetics BUSY{.seed = 99, .drawsPerFrame = 7, .detail = 1};

// Played twice from one seed, every level ends in the same state, however the cosmetic source
// was seeded and drawn from in between, and whether or not the level has its weather.
TEST_F(LevelReplay, EveryLevelReplaysFromItsSeedWhateverTheCosmeticDraws) {
    for (int number = 0; number < PlayerProfile::LEVEL_COUNT; ++number) {
        SCOPED_TRACE(levelNumberToFile(number).c_str());
        const uint32_t first = play(number, 2024, PLAIN);
        EXPECT_EQ(play(number, 2024, PLAIN), first) << "the same play twice";
        EXPECT_EQ(play(number, 2024, BUSY), first) << "the cosmetic draws moved the level";
    }
}

// The seed is what the level's course draws from: the first level, whose piglets walk to spots
// they draw, ends elsewhere from another seed.
TEST_F(LevelReplay, AnotherSeedPlaysTheLevelOtherwise) { EXPECT_NE(play(0, 2024, PLAIN), play(0, 7, PLAIN)); }

} // namespace
