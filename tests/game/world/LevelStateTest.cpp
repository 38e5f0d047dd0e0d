/*
 * Steps the controller through a level's states frame by frame and checks which state follows
 * which, how long each takes, and what is shown, played and counted meanwhile. start() begins with
 * the intro, run() plays a span of time and answers its number of frames, and runUntil() plays up
 * to a state and answers the seconds it took. frame() plays one frame, given the keys down now and
 * then the keys that were already down before it. Tests decide the outcome through the apple
 * counts, the time left and setHome(), and some enter play directly with netSetStateRaw(). The
 * last tests check the map of explored cells that markSeen() fills.
 */
#include <cstring>

#include "FatalPath.h"
#include "LevelFlowFixture.h"
#include "audio/MixerChannel.h"
#include "audio/SoundStream.h"
#include "engine/KeyNumbers.h"
#include "fx/CameraBlenderFactor.h"
#include "fx/ContextBlender.h"
#include "game/pig/House.h"
#include "game/screens/OverlayMiniMap.h"
#include "app/ResourceImage.h"
#include "engine/MemoryImageFile.h"
#include "game/screens/OverlayStats.h"
#include "net/NetRole.h"
#include "scene/Camera.h"

using namespace gametest;

namespace {

using LevelStates = LevelFlow;

// The tolerance for each measured delay: a state changes on a frame, so a delay of 1 s may be
// measured as 0.94 to 1.06 s.
constexpr double LEVEL_STEP = 0.06; // a little more than one tick

// Each runUntil() starts where the last one stopped, so every figure is the length of one stage: 1
// s of intro, 4 s of title, 1 s from completion to the result, 6 s of result and 1 s of fading
// out.
TEST_F(LevelStates, ANormalLevelRunsFromIntroToFinishedWithEachDelay) {
    controller->levelStats.applesTotal = 2;
    start();
    EXPECT_EQ(controller->state, GameController::STATE_INTRO);
    EXPECT_NEAR(runUntil(GameController::STATE_TITLE), 1.0, LEVEL_STEP);
    EXPECT_EQ(message(2), "Level 1");
    // The start signal passes at once into play.
    EXPECT_NEAR(runUntil(GameController::STATE_PLAYING), 4.0, LEVEL_STEP);
    EXPECT_EQ(message(1), "GO!");

    // Home, but an apple short: play goes on.
    setHome(true, true);
    // Home alone must not count. The two seconds that follow are twice the delay between
    // completion and the result, so a completion wrongly noticed would show by then.
    controller->levelStats.applesGot = 1;
    run(2.0);
    EXPECT_EQ(controller->state, GameController::STATE_PLAYING);

    controller->levelStats.applesGot = 2;
    EXPECT_NEAR(runUntil(GameController::STATE_RESULT), 1.0, LEVEL_STEP);
    EXPECT_EQ(message(1), "Level complete!");
    EXPECT_TRUE(newestPlays("soundWin"));
    EXPECT_NEAR(runUntil(GameController::STATE_STATISTICS), 6.0, LEVEL_STEP);

    // Only a fresh press of the fire key ends the statistics.
    run(3.0);
    EXPECT_EQ(controller->state, GameController::STATE_STATISTICS);
    frame({fireKey()});
    EXPECT_EQ(controller->state, GameController::STATE_FADE_OUT);
    // The level is reported as finished only at the end of the fade, not when the key is pressed.
    EXPECT_EQ(server->roleState, ROLE_RUNNING);
    EXPECT_NEAR(runUntil(GameController::STATE_FINISHED), 1.0, LEVEL_STEP);
    EXPECT_EQ(server->roleState, ROLE_LEVELFINISHED);
}

TEST_F(LevelStates, MusicDimsOnceOnCompletionAndReturnsWhenTheCheckFails) {
    controller->levelStats.applesTotal = 0;
    start();
    runUntil(GameController::STATE_PLAYING);
    // The channel is kept for the whole test, since dimming and return are both read from its
    // volume target and its count of fade frames.
    MixerChannel* music = musicChannel();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(audio->currentMusic, resources->find("musicGame1", true));

    setHome(true, true);
    frame();
    EXPECT_NEAR(mixer->volumeTarget(music), 10.0f, 0.5f); // 0.01 in thousandths
    const int fadeFrames = music->volumeFadeFrames;
    // The count is lowered by one below and must still be above zero then, or the fade would
    // already be over.
    ASSERT_GT(fadeFrames, 1);
    // As if the device had moved the fade on: a repeated fade would start it again.
    music->volumeFadeFrames = fadeFrames - 1;
    // The pig is still home, so this frame sees the level complete again; the lowered count must
    // survive it.
    frame();
    EXPECT_EQ(music->volumeFadeFrames, fadeFrames - 1);
    EXPECT_EQ(controller->state, GameController::STATE_PLAYING);

    // A piglet wanders off before the check: the music comes back and play goes on.
    setHome(true, false);
    run(1.0);
    EXPECT_EQ(controller->state, GameController::STATE_PLAYING);
    // The target is in thousandths, so 1000 is full volume.
    EXPECT_NEAR(mixer->volumeTarget(music), 1000.0f, 0.5f);
    EXPECT_EQ(music->volumeFadeFrames, fadeFrames); // over one second too
}

TEST_F(LevelStates, ALevelThatIsNoLongerCompleteAtTheCheckGoesBackToPlay) {
    controller->levelStats.applesTotal = 0;
    start();
    runUntil(GameController::STATE_PLAYING);
    setHome(true, true);
    frame();
    // Completion only schedules the check: the state stays at play while the check is pending,
    // which leaves time for someone to walk out again.
    EXPECT_EQ(controller->stateGoto, GameController::STATE_CHECK);
    setHome(false, false);
    // The 1.2 s outlast the one-second wait, so the check has been made and has failed by the time
    // the state is read.
    run(1.2);
    EXPECT_EQ(controller->state, GameController::STATE_PLAYING);
    EXPECT_NEAR(mixer->volumeTarget(musicChannel()), 1000.0f, 0.5f);
    setHome(true, true);
    // The wait starts afresh with the new completion, so a full second passes again.
    EXPECT_NEAR(runUntil(GameController::STATE_RESULT), 1.0, LEVEL_STEP);
}

TEST_F(LevelStates, TheClockStandsWhileThePigIsInTheHouse) {
    // With apples still missing, the pig can stand in the house without completing the level, so
    // play goes on while the clock stands.
    controller->levelStats.applesTotal = 5;
    start();
    runUntil(GameController::STATE_PLAYING);
    // From here on this name hides the fixture's start(), which therefore has to be called before
    // it.
    const double start = controller->time;
    const int frames = run(1.0);
    const double played = controller->time - start;
    EXPECT_EQ(controller->clockFrames, frames);
    // The statistics' time must match the time that passed in play; it is a sum of frame times,
    // hence the tiny tolerance.
    EXPECT_NEAR(controller->levelStats.time, played, 1e-9);
    setHome(true, false);
    run(1.0);
    EXPECT_EQ(controller->clockFrames, frames);
    EXPECT_NEAR(controller->levelStats.time, played, 1e-9);
    setHome(false, false);
    frame();
    // The clock resumes with the first frame outside and does not catch up on the second spent in
    // the house.
    EXPECT_EQ(controller->clockFrames, frames + 1);
}

TEST_F(LevelStates, FireHeldFromTheResultIntoTheStatisticsDoesNotSkipThem) {
    controller->levelStats.applesTotal = 0;
    start();
    runUntil(GameController::STATE_PLAYING);
    setHome(true, true);
    runUntil(GameController::STATE_RESULT);
    // The key went down in the result and stays down.
    frame({fireKey()});
    // These frames must outlast the 6 s of the result, so that the key is still held when the
    // statistics open. The second list marks it as already down, so none of them is a fresh press.
    for (int i = 0; i < 150; ++i)
        frame({fireKey()}, {fireKey()});
    EXPECT_EQ(controller->state, GameController::STATE_STATISTICS);
    // Letting go is no press either; only the next frame, with the key down and not down before,
    // ends the statistics.
    frame({}, {fireKey()});
    EXPECT_EQ(controller->state, GameController::STATE_STATISTICS);
    frame({fireKey()});
    EXPECT_EQ(controller->state, GameController::STATE_FADE_OUT);
}

TEST_F(LevelStates, WithInGameMusicOffTheStartSignalStillShows) {
    global->hst.bInGameMusic = 0;
    // Without the option the level's music is not even looked up: this level's is missing.
    global->profileData.profiles[0].currentLevel = 1;
    start();
    runUntil(GameController::STATE_PLAYING);
    EXPECT_EQ(message(1), "GO!");
    EXPECT_EQ(audio->currentMusic, nullptr);
}

// Level 30 still has a map and level 31 has none; level 3 is refused for its bonus flag alone.
TEST_F(LevelStates, TheMapOpensOnNormalLevelsExceptTheLastAndStatisticsAlways) {
    struct Case {
        int level;
        bool bonus;
        bool mapOpens;
    } cases[] = {{0, false, true}, {30, false, true}, {31, false, false}, {3, true, false}};
    // What the map shows: the pictures of the two levels that have one here, frame and icons.
    std::vector<std::unique_ptr<ResourceImage>> maps;
    for (const char* name : {"minimap00", "minimap30"}) {
        // The vector owns the images and the resources receive only their addresses. Those stay
        // valid when the vector grows, because each image is allocated by itself.
        maps.push_back(std::make_unique<ResourceImage>(new MemoryImageFile(256, 192)));
        resources->addResource(name, maps.back().get());
    }
    for (const char* name : {"minimapBackground:0", "minimapIcons:0", "minimapIcons:5"})
        addSkin(name);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.bonus ? " bonus" : ""));
        global->profileData.profiles[0].currentLevel = c.level;
        controller->bBonusLevel = c.bonus;
        // Without time left, the bonus case would be lost in its first frame of play and no
        // overlay could be tested.
        controller->timeLeft = 100.0f;
        controller->netSetStateRaw(GameController::STATE_PLAYING);
        frame({key::DIK_M});
        Context* overlay = root->getOverlay();
        EXPECT_EQ(overlay != nullptr && IS_KIND_OF(overlay, OverlayMiniMap), c.mapOpens);
        root->local_removeOverlay();
        // This frame without keys lets the removal take effect before the next key is tried.
        frame();
        frame({key::DIK_X});
        overlay = root->getOverlay();
        EXPECT_TRUE(overlay != nullptr && IS_KIND_OF(overlay, OverlayStats));
        root->local_removeOverlay();
        frame();
    }
}

// The statistics key and the map key down in one frame open one overlay, the statistics (its
// opener runs first); the map's is not made at all, so nothing lies unused until the level ends.
TEST_F(LevelStates, TheStatisticsAndTheMapKeysInOneFrameOpenOneOverlay) {
    auto image = std::make_unique<ResourceImage>(new MemoryImageFile(256, 192));
    resources->addResource("minimap00", image.get());
    for (const char* name : {"minimapBackground:0", "minimapIcons:0", "minimapIcons:5"})
        addSkin(name);
    global->profileData.profiles[0].currentLevel = 0;
    controller->netSetStateRaw(GameController::STATE_PLAYING);
    frame({key::DIK_X, key::DIK_M});
    Context* overlay = root->getOverlay();
    EXPECT_TRUE(overlay != nullptr && IS_KIND_OF(overlay, OverlayStats));
    // Counting the objects that exist, rather than the overlay on show, also finds one that was
    // made and then not used.
    EXPECT_EQ(countMapped(OverlayStats::classDescriptor()), 1);
    EXPECT_EQ(countMapped(OverlayMiniMap::classDescriptor()), 0);
    root->local_removeOverlay();
    frame();
    EXPECT_EQ(countMapped(OverlayStats::classDescriptor()), 0);
}

TEST_F(LevelStates, ABonusLevelIsWonHomeInTimeAndLostWhenTheTimeRunsOut) {
    struct Case {
        const char* name;
        bool home;
        const char* text;
        const char* sound;
    } cases[] = {{"home in time", true, "Level complete!", "soundWin"}, {"time out", false, "Time's up!", "soundLose"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case begins in the statistics where the first one ended, so flag, time, home
        // and state are all set anew.
        controller->bBonusLevel = true;
        controller->timeLeft = 0.5f;
        setHome(false, false);
        controller->netSetStateRaw(GameController::STATE_PLAYING);
        // A state change still pending from the case before must not carry over into this one.
        controller->stateGoto = GameController::STATE_PLAYING;
        if (c.home)
            setHome(true, true);
        const double took = runUntil(GameController::STATE_RESULT);
        // A bonus level has no one-second check: being home wins at once, and the loss comes when
        // the 0.5 s set above have run out.
        EXPECT_NEAR(took, c.home ? 0.0 : 0.5, LEVEL_STEP);
        EXPECT_EQ(message(1), c.text);
        EXPECT_TRUE(newestPlays(c.sound));
        EXPECT_EQ(controller->timeLeft > 0.0f, c.home);
        EXPECT_NEAR(runUntil(GameController::STATE_STATISTICS), 6.0, LEVEL_STEP);
    }
}

TEST_F(LevelStates, TheIntroAndResultCamerasStandBesideThePig) {
    start();
    Camera* blender = controller->contextGame->pCamera;
    // The newest camera shot is the blender's last child, both here and after the result.
    auto* intro = static_cast<CameraBlenderFactor*>(static_cast<QelBase*>(blender->lastChild));
    ASSERT_NE(intro, nullptr);
    // A blend this short is in effect a cut, while the result's camera takes 6 s, as long as the
    // result lasts.
    EXPECT_EQ(intro->blendDuration, 0.001);
    // This is 520 units in front of the plane z = 0.
    EXPECT_FLOAT_EQ(intro->position.z, -0.65f * 800);
    runUntil(GameController::STATE_PLAYING);
    controller->levelStats.applesTotal = 0;
    setHome(true, true);
    runUntil(GameController::STATE_RESULT);
    auto* result = static_cast<CameraBlenderFactor*>(static_cast<QelBase*>(blender->lastChild));
    EXPECT_EQ(result->blendDuration, 6.0);
    EXPECT_FLOAT_EQ(result->position.z, -0.65f * 800);
}

TEST_F(LevelStates, StartingWithoutAPigOrPlayingWithoutAHouseIsFatal) {
    // The pig is still there for the first failure, so that one comes from the missing house; the
    // pig goes only before the second.
    house->deleteMe();
    controller->netSetStateRaw(GameController::STATE_PLAYING);
    EXPECT_FATAL(frame(), "result!=NULL");
    pig->deleteMe();
    EXPECT_FATAL(start(), "result!=NULL");
}

// The explored-area map over a playing area of 2560 x 1920 world units: ten units a column and
// a row.
class SeenMap : public LevelFlow {
protected:
    void SetUp() override {
        LevelFlow::SetUp();
        // There are 255 steps between 256 columns and 191 steps between 192 rows, so 2550 and 1910
        // make each step ten units. Row 0 is the top: a height y lies in row 191 - y / 10.
        controller->playingArea = {0.0f, 1910.0f, 2550.0f, 0.0f};
    }
    // Cells hold 0 or 1, so their sum is the number of marked cells.
    int marked() const {
        int n = 0;
        for (const auto& row : controller->seenMap)
            for (uint8_t cell : row)
                n += cell;
        return n;
    }
};

TEST_F(SeenMap, MarksTheEllipseInscribedInTheView) {
    // Columns 10 to 50 and rows 11 to 50 (51 less a rounding): half width 20 around column 30.
    controller->markSeen(ViewRect{100.0f, 1800.0f, 500.0f, 1400.0f});
    // The expected spans reach 20 * sin(pi * (row - 11) / 39) columns to each side of column 30,
    // both ends cut to whole columns. Row 21 gives 14.4, so 15.6 to 44.4, and columns 15 to 43 are
    // marked. Row 11 gives 0 and marks nothing.
    struct Case {
        int row;
        int from, to; // marked columns [from, to)
    } cases[] = {{11, 30, 30}, {21, 15, 44}, {30, 10, 49}, {41, 16, 43}, {49, 28, 31}, {50, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        // Every column of the row is checked, so a mark outside the span fails as well as a gap
        // within it.
        for (int j = 0; j < GameController::MINIMAP_WIDTH; ++j)
            EXPECT_EQ(controller->seenMap[c.row][j], j >= c.from && j < c.to ? 1 : 0) << "column " << j;
    }
    EXPECT_EQ(controller->seenMap[10][30], 0);
    // Marks stay when the view moves on.
    controller->markSeen(ViewRect{1000.0f, 1000.0f, 1100.0f, 900.0f});
    // Row 31 lies near the middle of the first view, where the span reaches its left edge at
    // column 10.
    EXPECT_EQ(controller->seenMap[31][10], 1);
    // The second view covers columns 100 to 110 and rows 91 to 101, and this cell is near its
    // middle.
    EXPECT_EQ(controller->seenMap[95][105], 1);
}

// The first two views fall on rows -69 to -29 and 211 to 251, beyond the 192 rows. In the last two
// cases the area's height or width is zero, which leaves nothing to divide by when units are
// turned into cells.
TEST_F(SeenMap, MarksNothingWithoutRowsOrWithoutAnArea) {
    struct Case {
        const char* name;
        GameController::PlayingArea area;
        ViewRect view;
    } cases[] = {
        {"view above the area", {0.0f, 1910.0f, 2550.0f, 0.0f}, {100.0f, 2600.0f, 500.0f, 2200.0f}},
        {"view below the area", {0.0f, 1910.0f, 2550.0f, 0.0f}, {100.0f, -200.0f, 500.0f, -600.0f}},
        {"area without height", {0.0f, 500.0f, 2550.0f, 500.0f}, {100.0f, 500.0f, 500.0f, 200.0f}},
        {"area without width", {300.0f, 1910.0f, 300.0f, 0.0f}, {100.0f, 800.0f, 500.0f, 200.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->playingArea = c.area;
        controller->markSeen(c.view);
        // The map is not cleared between the cases, so a mark made by one of them would fail those
        // after it too.
        EXPECT_EQ(marked(), 0);
    }
}

TEST_F(SeenMap, PlayMarksTheGameCamerasView) {
    controller->levelStats.applesTotal = 5;
    start();
    runUntil(GameController::STATE_PLAYING);
    // Entering play marks nothing by itself; the first frame in that state does.
    EXPECT_EQ(marked(), 0) << "nothing before play";
    frame();
    EXPECT_GT(marked(), 0);
    const ViewRect view = controller->contextGame->pCamera->getViewRectAtDepth(0.0f);
    // The middle of the view is turned into a cell by the scale of the area set above: a height of
    // 955 gives 95.5 and so row 95, and x 1275 gives 127.5 and so column 127.
    const int row = static_cast<int>((view.top + view.bottom) / 2 / 1910.0f * -191.0f + 191.0f);
    const int column = static_cast<int>((view.left + view.right) / 2 / 2550.0f * 255.0f);
    // The camera may look past the edge of the area, and then the middle of its view has no cell
    // to check.
    if (row >= 0 && row < 192 && column >= 0 && column < 256) {
        EXPECT_EQ(controller->seenMap[row][column], 1);
    }
}

} // namespace
