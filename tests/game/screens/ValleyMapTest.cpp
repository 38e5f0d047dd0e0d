// The valley map on the real screen stack with the data set's pictures: the welcome, browsing by
// keys and clicks, the run of a level through a stand-in level screen whose result and run
// record the test sets (on the fake clock), what each result records in the profile, the
// unlocking of the next level with its milestone dialog or the end roll, and where the markers
// sit on the path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ClassRegistry.h"
#include "DataSetPictures.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "app/PlayerProfile.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/FileManager.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "fx/EffectGlint.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/screens/ContextLevelManager.h"
#include "game/screens/ContextRecipe.h"
#include "game/screens/ContextValley.h"
#include "game/screens/ContextWin.h"
#include "game/screens/DashedLine.h"
#include "game/screens/Messenger.h"
#include "game/screens/ValleyBubble.h"
#include "game/screens/ValleyMarker.h"
#include "language/Language.h"
#include "menu/ContextDialog.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButton.h"
#include "net/NetRole.h"
#include "render/Quad.h"
#include "render/VertexBuffer.h"
#include "scene/Camera.h"

namespace {

// A level screen that plays nothing: it stays on the stack until the test closes it with the
// result and run record the test has set.
class FakeLevelScreen : public ContextLevelManager {
public:
    // Recording the level at construction lets the tests see which levels were started and in what
    // order, even after the screens are gone.
    explicit FakeLevelScreen(int level) : level(level) { made.push_back(level); }
    ~FakeLevelScreen() override { ++deleted; }
    int32_t getResult() const override { return result; }
    // Points into this object, so the map has to read the record before it deletes the screen.
    const LevelStats* getRunStats() const override { return &run; }
    void tickContents(double, double) override {}
    void renderContents() override {}

    int level;
    // Stays at running until finish() sets the outcome.
    int32_t result = ROLE_RUNNING;
    LevelStats run;

    // Static because the screens are deleted before the tests ask about them. The values outlast a
    // test too, so start() resets them.
    static std::vector<int> made;
    static int deleted;
};
std::vector<int> FakeLevelScreen::made;
int FakeLevelScreen::deleted = 0;

// Handed to the ContextValley constructor, which calls it with a level number whenever a run
// begins.
ContextLevelManager* makeFake(int level) { return new FakeLevelScreen(level); }

// A run's record: time, lives and apples lost.
LevelStats runOf(double seconds, int livesLost, int applesLost) {
    LevelStats run;
    run.time = seconds;
    run.livesLost = livesLost;
    run.applesLost = applesLost;
    return run;
}

// A level record whose counters rate 1000 (or 940 with one apple short) when accumulated.
void makePerfect(LevelStats& record, bool oneAppleShort = false) {
    // The counters are filled in before computeScores() runs, and the time of 50 s is half the par
    // time, so only the missing apple can lower the rating.
    record.applesTotal = 10;
    record.applesGot = oneAppleShort ? 9 : 10;
    record.parTime = 100.0;
    record.time = 50.0;
    record.livesLost = 0;
    record.computeScores();
    record.bUnlocked = 1;
    record.bCompleted = 1;
}

class ValleyMap : public u3test::DataSetPictures {
protected:
    // The work is in start() so that ValleyMapPicture can run the same setup at other window
    // sizes.
    void SetUp() override { start(800, 600); }

    void start(int width, int height) {
        // The size goes into the settings before ScreenTest::SetUp(), so that the screen is made
        // with it.
        graphicsSettings = formatString("screenWidth=%d\nscreenHeight=%d\n", width, height).c_str();
        ScreenTest::SetUp();
        // The base setup may skip the test, and the steps below need what it would have built.
        if (IsSkipped())
            return;
        u3test::registerClasses({registerFxClasses, registerGameClasses});
        ASSERT_NO_FATAL_FAILURE(registerDataSet());
        // The menus' background and foreground layers, over which the end roll is shown.
        makeMenuLayers();
        HSTblock& hst = global->hst;
        hst.detail = 0;
        hst.bTutorial = 1;
        // Clearing the bindings first leaves just the three below, so a pressed key can have only
        // its one meaning.
        for (int& k : hst.keys)
            k = 0;
        hst.keys[2 * HSTblock::CONTROL_LEFT] = key::DIK_LEFT;
        hst.keys[2 * HSTblock::CONTROL_RIGHT] = key::DIK_RIGHT;
        hst.keys[2 * HSTblock::CONTROL_FIRE] = key::DIK_SPACE;
        global->profileData.addProfile("Tester");
        std::filesystem::create_directories("levels");
        for (int i = 0; i < NUMLEVELS; ++i)
            u3test::writeFile(levelNumberToFile(i).c_str(), "level");
        FakeLevelScreen::made.clear();
        FakeLevelScreen::deleted = 0;
    }

    // Returns a reference to the live profile, so the tests can change records before a map opens
    // or while it is open.
    PlayerProfile& player() { return ContextValley::currentPlayer(); }

    // A new map pushed over the stack and activated; the level files are looked up now.
    ContextValley* openMap() {
        // An earlier map is closed first and gets a frame to leave the stack, so two maps do not
        // pile up when a test opens one per case.
        if (valley) {
            valley->bCloseRequested = true;
            frame();
        }
        // Disk access is forced only while the map is constructed, which is when it looks for the
        // level files. A file added or removed later needs a new map to be noticed.
        qel->fileManager->bForceDisk = true;
        valley = new ContextValley(makeFake);
        qel->fileManager->bForceDisk = false;
        stack->push(valley);
        frame(0.05);
        return valley;
    }

    void run(double seconds) {
        // Rounding matters because a quotient such as 3.85 / 0.05 may land just below 77, and
        // cutting it off would lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.05)); i < n; ++i)
            frame(0.05);
    }

    // A frame with the key down, then one with it up again.
    void press(int keyNumber) {
        // The second frame, with the key up, makes the next call count as a new press.
        qel->input->keys[keyNumber] = 1;
        frame(0.05);
        qel->input->keys[keyNumber] = 0;
        frame(0.05);
    }

    // From browsing: FIRE, and the stand-in level screen made and on top.
    FakeLevelScreen* startLevel() {
        // The press leaves the map in its start state, and 1.15 s, or 23 frames, is enough for it
        // to make the level screen and wait. A failed lookup is returned as null, so callers
        // assert on the result before using it.
        press(key::DIK_SPACE);
        EXPECT_EQ(valley->state, ContextValley::STATE_START);
        run(1.15);
        EXPECT_EQ(valley->state, ContextValley::STATE_WAIT);
        FakeLevelScreen* level = dynamic_cast<FakeLevelScreen*>(stack->top());
        EXPECT_NE(level, nullptr);
        EXPECT_EQ(valley->levelManager, level);
        return level;
    }

    // The level screen closes with the result; the map is on top again.
    void finish(FakeLevelScreen* level, int32_t result, const LevelStats& run = LevelStats()) {
        // The result and the run are set before the close request, because the map reads them when
        // the screen closes in the frame below.
        level->result = result;
        level->run = run;
        level->bCloseRequested = true;
        frame(0.05);
    }

    // The whole way from browsing to browsing again after a won level.
    void winLevel() {
        // The 4.2 s cover about one second of waiting after the level closes and three in the
        // ended state, when the next level is unlocked. The function returns void because ASSERT
        // macros need that; callers wrap it in ASSERT_NO_FATAL_FAILURE.
        FakeLevelScreen* level = startLevel();
        ASSERT_NE(level, nullptr);
        finish(level, ROLE_LEVELFINISHED);
        run(4.2);
        ASSERT_EQ(valley->state, ContextValley::STATE_BROWSE);
    }

    // Tells whether the sound has played since the last call, and puts lastPlayTime back to -1000
    // as the mark for "not played". Calling it and ignoring the answer therefore clears older
    // plays.
    bool played(const char* soundName) {
        Sound* sound = static_cast<Sound*>(qel->resourceManager->find(soundName, true));
        const bool was = sound->lastPlayTime != -1000.0;
        sound->lastPlayTime = -1000.0;
        return was;
    }

    // Puts the mouse over a world point of the map's scrolled view.
    void mouseOnMap(const V3& at) {
        // The point is converted with the camera as it stands now. If the map scrolls afterwards,
        // the mouse stays on the same screen pixel and is no longer over that point.
        const V3 screen = valley->pCamera->worldToScreen(at.x, at.y, at.z);
        qel->input->mousePos = V3(screen.x, screen.y, 0.0f);
    }

    void clickOnMarker(int level) {
        // The first frame lets the marker notice the mouse, the second sees the button down. The
        // release is seen in whatever frame comes next, which for two clicks in a row is the
        // second click's hover frame.
        mouseOnMap(valley->getMarker(level)->position);
        frame(0.05);
        qel->input->mouseButtons[0] = 1;
        frame(0.05);
        qel->input->mouseButtons[0] = 0;
    }

    // The vertex count shows how much of the dashed line is drawn: four at length 0.
    int lineVertices() const { return valley->dashedLine->quad->vertexBuffer.count; }

    ContextValley* valley = nullptr;
};

TEST_F(ValleyMap, AFreshPlayerIsWelcomedThenBrowsesAtTheFirstLevelWithAnEmptyLine) {
    openMap();
    EXPECT_EQ(valley->state, ContextValley::STATE_WELCOME);
    Messenger* welcome = nullptr;
    // The welcome text is looked for among the overlay's children, which do not scroll with the
    // map.
    for (BasicLink* l = valley->overlay->firstChild; l; l = l->next)
        if (auto* m = dynamic_cast<Messenger*>(l))
            welcome = m;
    ASSERT_NE(welcome, nullptr);
    EXPECT_STREQ(welcome->getShownText().c_str(), qelText(Language::WELCOME));
    EXPECT_TRUE(valley->buttonPlay->bHidden);

    // With the 0.05 s frame in openMap() this makes 3.9 s, and the next run makes 4.1 s, so the
    // two checks enclose a welcome of four seconds.
    run(3.85);
    EXPECT_EQ(valley->state, ContextValley::STATE_WELCOME);
    run(0.2);
    EXPECT_EQ(valley->state, ContextValley::STATE_BROWSE);
    EXPECT_EQ(player().currentLevel, 0);
    EXPECT_FALSE(valley->buttonPlay->bHidden);
    // Marker 0 lies left of the scroll range, so the view stops at its left end.
    EXPECT_FLOAT_EQ(valley->scrollX.to, -400.0f);
    EXPECT_FLOAT_EQ(valley->lineLength.to, 0.0f);
    // Length 0: the line's two pairs of vertices both sit at the path's start.
    EXPECT_EQ(lineVertices(), 4);
}

TEST_F(ValleyMap, AFirstWinRecordsTheRunThenUnlocksAndSelectsTheNextLevel) {
    // With no completed level the map begins with the welcome, so this test waits it out. Tests
    // that set level 0 to completed start from browsing at once.
    player().levels[0].bCompleted = 0;
    openMap();
    run(4.1);
    ASSERT_EQ(valley->state, ContextValley::STATE_BROWSE);
    FakeLevelScreen* level = startLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(FakeLevelScreen::made, std::vector<int>{0});

    // Distinct numbers for time, lives and apples make a mix-up between the profile's counters
    // visible.
    finish(level, ROLE_LEVELFINISHED, runOf(42.5, 2, 3));
    EXPECT_EQ(stack->top(), valley);
    // Together with the frame in finish() this is 0.9 s after the close, and the next run reaches
    // 1.1 s. The map must leave its waiting state between the two.
    run(0.85);
    EXPECT_EQ(valley->state, ContextValley::STATE_WAIT);
    run(0.2);
    ASSERT_EQ(valley->state, ContextValley::STATE_ENDED);
    const LevelStats& record = player().levels[0];
    EXPECT_EQ(record.bCompleted, 1);
    EXPECT_EQ(record.attempts, 1);
    EXPECT_DOUBLE_EQ(record.timePlayed, 42.5);
    EXPECT_EQ(record.livesLostTotal, 2);
    EXPECT_EQ(record.applesLostTotal, 3);
    EXPECT_EQ(valley->levelManager, nullptr);
    EXPECT_EQ(FakeLevelScreen::deleted, 1);
    EXPECT_EQ(static_cast<QelBase*>(qel->audio->currentMusic), qel->resourceManager->find("musicMenu", true));
    // The line already heads for the next marker while that level is still locked; the unlocking
    // comes when the ended state is over.
    EXPECT_FLOAT_EQ(valley->lineLength.to, valley->getMarker(1)->pathLength);
    EXPECT_EQ(player().levels[1].bUnlocked, 0);
    // Called only to forget earlier plays, so the check further down reports the sound of the
    // unlocking itself.
    played("saveProgress");

    // 3.95 s after the close, so still ended; the next 0.2 s pass the four second mark.
    run(2.85);
    EXPECT_EQ(valley->state, ContextValley::STATE_ENDED);
    run(0.2);
    EXPECT_EQ(valley->state, ContextValley::STATE_BROWSE);
    EXPECT_EQ(player().levels[1].bUnlocked, 1);
    EXPECT_EQ(player().currentLevel, 1);
    EXPECT_TRUE(played("saveProgress"));
    // Level 1 has no milestone.
    EXPECT_EQ(stack->top(), valley);
}

TEST_F(ValleyMap, ARestartStartsTheSameLevelAtOnceAndStillCountsTheRun) {
    player().levels[0].bCompleted = 1;
    openMap();
    FakeLevelScreen* first = startLevel();
    ASSERT_NE(first, nullptr);
    finish(first, ROLE_RESTART, runOf(10.0, 1, 1));
    EXPECT_EQ(valley->state, ContextValley::STATE_WAIT);
    // The second screen is made in the same frame that closes the first, with no return to
    // browsing.
    EXPECT_EQ(FakeLevelScreen::made, (std::vector<int>{0, 0}));
    EXPECT_EQ(FakeLevelScreen::deleted, 1);
    frame(0.05);
    EXPECT_NE(dynamic_cast<FakeLevelScreen*>(stack->top()), nullptr);
    EXPECT_EQ(stack->top(), valley->levelManager);
    EXPECT_EQ(qel->audio->currentMusic, nullptr);

    finish(static_cast<FakeLevelScreen*>(valley->levelManager), ROLE_RESTART, runOf(5.0, 0, 2));
    const LevelStats& record = player().levels[0];
    // Two runs have ended and a third has begun, so an attempt is counted when a run ends. The
    // sums are 10 + 5 = 15 s, 1 + 0 lives and 1 + 2 apples.
    EXPECT_EQ(record.attempts, 2);
    EXPECT_DOUBLE_EQ(record.timePlayed, 15.0);
    EXPECT_EQ(record.livesLostTotal, 1);
    EXPECT_EQ(record.applesLostTotal, 3);
    EXPECT_EQ(player().levels[1].bUnlocked, 0);
}

TEST_F(ValleyMap, EndingALevelBrowsesAgainAfterASecondWithNothingUnlocked) {
    player().levels[0].bCompleted = 1;
    // A planted value that the records could not produce. If the totals were rebuilt after
    // quitting, it would be overwritten.
    player().total.score = 777;
    openMap();
    FakeLevelScreen* level = startLevel();
    ASSERT_NE(level, nullptr);
    finish(level, ROLE_USERQUIT, runOf(3.0, 0, 0));
    run(0.85);
    EXPECT_EQ(valley->state, ContextValley::STATE_WAIT);
    run(0.2);
    EXPECT_EQ(valley->state, ContextValley::STATE_BROWSE);
    EXPECT_EQ(player().levels[0].attempts, 1);
    EXPECT_EQ(player().levels[1].bUnlocked, 0);
    EXPECT_EQ(player().currentLevel, 0);
    // The totals are rebuilt only after a win.
    EXPECT_EQ(player().total.score, 777);
}

TEST_F(ValleyMap, AWinWhoseSuccessorIsAlreadyOpenBrowsesAtOnceWithoutSound) {
    player().levels[0].bCompleted = 1;
    // With level 1 open beforehand the win has nothing to unlock, so the map skips the ended
    // state, plays no sound and keeps level 0 selected.
    player().levels[1].bUnlocked = 1;
    openMap();
    FakeLevelScreen* level = startLevel();
    ASSERT_NE(level, nullptr);
    played("saveProgress");
    finish(level, ROLE_LEVELFINISHED);
    run(1.05);
    EXPECT_EQ(valley->state, ContextValley::STATE_BROWSE);
    EXPECT_FALSE(played("saveProgress"));
    EXPECT_EQ(player().currentLevel, 0);
}

// Each row wins the level before newLevel and names the dialog that must follow. With help off the
// rows for levels 2 and 6 expect none, while the season title still appears at 8 and 16 and the
// end roll at 31.
TEST_F(ValleyMap, UnlockingALevelShowsItsMilestone) {
    struct Case {
        int newLevel;
        bool help;
        const char* title; // null: no dialog
        bool endRoll;
    };
    const Case cases[] = {
        {1, true, nullptr, false},
        {2, false, nullptr, false},
        {2, true, "HINTVALLEYPERCENTAGESTITLE", false},
        {3, true, "HINTVALLEYBONUSTITLE", false},
        {4, true, "HINTVALLEYRECIPETITLE", false},
        {5, true, "HINTVALLEYBESTTITLE", false},
        {6, true, "HINTPARTIMETITLE", false},
        {6, false, nullptr, false},
        {7, true, nullptr, false},
        {8, false, "HINTVALLEYSEASONTITLE", false},
        {16, false, "HINTVALLEYSEASONTITLE", false},
        {24, true, "HINTVALLEYSEASONTITLE", false},
        {31, false, nullptr, true},
    };
    player().levels[0].bCompleted = 1;
    openMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newLevel);
        SCOPED_TRACE(c.help);
        // One map serves all the rows, so the profile is rebuilt for each. For newLevel 3, levels
        // 0 to 2 are unlocked, 0 and 1 completed and 2 selected, so that winning level 2 is what
        // opens level 3.
        for (int i = 0; i < NUMLEVELS; ++i) {
            player().levels[i].bUnlocked = i < c.newLevel;
            player().levels[i].bCompleted = i < c.newLevel - 1;
        }
        player().currentLevel = c.newLevel - 1;
        global->hst.bTutorial = c.help;
        ASSERT_NO_FATAL_FAILURE(winLevel());
        EXPECT_EQ(player().currentLevel, c.newLevel);
        Context* top = stack->top();
        if (c.endRoll) {
            EXPECT_NE(dynamic_cast<ContextWin*>(top), nullptr);
        } else if (c.title) {
            ContextDialog* dialog = dynamic_cast<ContextDialog*>(top);
            ASSERT_NE(dialog, nullptr);
            EXPECT_STREQ(dialog->title.c_str(), qel->language->getTextByString(c.title, true));
        } else {
            EXPECT_EQ(top, valley);
        }
        // The dialog or end roll is closed again, since the next row needs the map on top to start
        // its level.
        if (top != valley) {
            top->bCloseRequested = true;
            frame(0.05);
            frame(0.05);
        }
        ASSERT_EQ(stack->top(), valley);
    }
}

TEST_F(ValleyMap, WinningTheLastLevelWithEveryLevelPerfectShowsTheCompleteDialog) {
    for (bool oneShort : {false, true}) {
        SCOPED_TRACE(oneShort);
        // The records are refilled for each pass, because the win in the pass before has changed
        // them.
        for (int i = 0; i < NUMLEVELS; ++i)
            makePerfect(player().levels[i], oneShort && i == 5);
        player().currentLevel = 31;
        openMap();
        ASSERT_NO_FATAL_FAILURE(winLevel());
        // The total is the average over 32 levels: (31 * 1000 + 940) / 32 = 998.125, cut to 998.
        // One missing apple is enough to withhold the dialog.
        EXPECT_EQ(player().total.totalScore, oneShort ? 998 : 1000);
        ContextDialog* dialog = dynamic_cast<ContextDialog*>(stack->top());
        if (oneShort) {
            EXPECT_EQ(dialog, nullptr);
            continue;
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->title.c_str(), "100% Complete!");
        EXPECT_STREQ(dialog->message.c_str(), qelText(Language::HINTALLCOMPLETE));
        dialog->bCloseRequested = true;
        frame(0.05);
        frame(0.05);
    }
}

TEST_F(ValleyMap, KeysMoveOnlyBetweenPlayableLevels) {
    struct Case {
        const char* name;
        // Levels up to and including this one are unlocked, and those below it are completed.
        int unlockedUpTo;
        int missingFile; // -1: every file is there
        int rightStops;
    };
    const Case cases[] = {
        {"the next level is locked", 2, -1, 2},
        {"the next level's file is missing", 5, 3, 2},
        {"every level open", 31, -1, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < NUMLEVELS; ++i) {
            player().levels[i].bUnlocked = i <= c.unlockedUpTo;
            player().levels[i].bCompleted = i < c.unlockedUpTo;
            // Files are removed and written again for each case, so that a file missing in one
            // case is back in the next.
            std::filesystem::remove(levelNumberToFile(i).c_str());
            if (i != c.missingFile)
                u3test::writeFile(levelNumberToFile(i).c_str(), "level");
        }
        player().currentLevel = 0;
        // Opened after the files and records are in place, because the map looks for the files
        // when it is made.
        openMap();
        ASSERT_EQ(valley->state, ContextValley::STATE_BROWSE);
        // 33 presses are more than the 31 steps from first to last level, so the selection also
        // gets pushed against its end. With file 3 missing it must stop at 2 and not jump to the
        // unlocked level 4.
        for (int i = 0; i < 33; ++i)
            press(key::DIK_RIGHT);
        EXPECT_EQ(player().currentLevel, c.rightStops);
        // The view follows the selected marker but stops at 400 units to either side.
        EXPECT_FLOAT_EQ(valley->scrollX.to, std::clamp(valley->getMarker(c.rightStops)->position.x, -400.0f, 400.0f));
        if (c.missingFile >= 0) {
            // Shown as locked: the marker stays invisible and is never hovered.
            EXPECT_EQ(valley->getMarker(c.missingFile)->pSkin, nullptr);
            EXPECT_FALSE(valley->isLevelAvailable(c.missingFile));
        }
        for (int i = 0; i < 33; ++i)
            press(key::DIK_LEFT);
        EXPECT_EQ(player().currentLevel, 0);
        EXPECT_EQ(valley->state, ContextValley::STATE_BROWSE);
    }
}

TEST_F(ValleyMap, ClicksSelectAndStartOnlyPlayableLevelsAndACompletedOneShowsItsBubble) {
    player().levels[0].bCompleted = 1;
    player().levels[1].bUnlocked = 1;
    openMap();
    // Gives the view time to come to rest, because the mouse positions below are worked out from
    // the camera's place.
    run(3.5);

    mouseOnMap(valley->getMarker(1)->position);
    frame(0.05);
    // Level 1 is open but not completed, so its marker reacts to the mouse without showing
    // statistics.
    EXPECT_TRUE(valley->getMarker(1)->bHover);
    EXPECT_TRUE(valley->bubble->bHidden);
    mouseOnMap(valley->getMarker(0)->position);
    frame(0.05);
    EXPECT_FALSE(valley->bubble->bHidden);
    EXPECT_EQ(valley->bubble->level, 0);

    // Level 2 is locked: the click neither selects nor starts it.
    clickOnMarker(2);
    EXPECT_EQ(player().currentLevel, 0);
    EXPECT_EQ(valley->state, ContextValley::STATE_BROWSE);

    // The first click on an open level selects it; a second click on the selected level starts it.
    clickOnMarker(1);
    EXPECT_EQ(player().currentLevel, 1);
    EXPECT_EQ(valley->state, ContextValley::STATE_BROWSE);
    clickOnMarker(1);
    EXPECT_EQ(valley->state, ContextValley::STATE_START);
}

TEST_F(ValleyMap, TheArrowsScrollTwoHundredUnitsASecondAndHideAtTheirEnd) {
    player().levels[0].bCompleted = 1;
    openMap();
    run(3.5);
    ASSERT_FLOAT_EQ(valley->pCamera->position.x, -400.0f);
    frame(0.05);
    EXPECT_TRUE(valley->arrowLeft->bHidden);
    EXPECT_FALSE(valley->arrowRight->bHidden);

    const V3 arrow = valley->arrowRight->position;
    // The arrow belongs to the overlay, so the overlay's camera converts its position. The mouse
    // then stays on the arrow while the map scrolls beneath it.
    const V3 screen = valley->overlay->pCamera->worldToScreen(arrow.x, arrow.y, arrow.z);
    qel->input->mousePos = V3(screen.x, screen.y, 0.0f);
    // One second at 200 units takes the camera from -400 to -200. The remaining 600 units need
    // three seconds, so the four given below also test the stop at 400.
    run(1.0);
    EXPECT_NEAR(valley->pCamera->position.x, -200.0f, 1.0f);
    EXPECT_FALSE(valley->arrowLeft->bHidden);
    run(4.0);
    EXPECT_FLOAT_EQ(valley->pCamera->position.x, 400.0f);
    frame(0.05);
    EXPECT_TRUE(valley->arrowRight->bHidden);
}

TEST_F(ValleyMap, TheRecipeButtonAppearsOnceLevelThreeIsCompleted) {
    for (int i = 0; i <= 3; ++i) {
        player().levels[i].bUnlocked = 1;
        player().levels[i].bCompleted = i < 3;
    }
    openMap();
    EXPECT_TRUE(valley->buttonRecipe->bHidden);
    EXPECT_TRUE(valley->buttonRecipe->bDisabled);
    // Changed while the map is open: one frame is enough for the button to appear, without opening
    // the map anew.
    player().levels[3].bCompleted = 1;
    frame(0.05);
    EXPECT_FALSE(valley->buttonRecipe->bHidden);
    // Sets the button's pressed flag directly, without the mouse. Two frames later the recipe
    // screen is on top.
    valley->buttonRecipe->bPressed = true;
    frame(0.05);
    frame(0.05);
    EXPECT_NE(dynamic_cast<ContextRecipe*>(stack->top()), nullptr);
}

TEST_F(ValleyMap, MarkersSitAtTheirShareOfThePath) {
    openMap();
    struct Case {
        int level;
        float length; // along the path, measured independently of the path's own sampling
        float x, y;
    };
    const Case cases[] = {
        {0, 0.0f, -730.0f, -158.0f},
        {8, 1274.1f, -356.5f, 52.1f},
        {31, 5308.8f, 734.0f, 197.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ValleyMarker* marker = valley->getMarker(c.level);
        EXPECT_EQ(marker->levelNumber, c.level);
        // The tolerance is one percent of the whole path, about 53 units, because the expected
        // lengths were measured separately.
        EXPECT_NEAR(marker->pathLength, c.length, 0.01f * 5308.8f);
        EXPECT_NEAR(marker->position.x, c.x, 4.0f);
        EXPECT_NEAR(marker->position.y, c.y, 4.0f);
    }
    // Spring's eight markers are spread evenly over the first 24% of the path.
    const float total = valley->path.totalLength;
    // Marker 4 is four eighths of the way through spring's share: 0.24 * 0.5 = 0.12 of the path.
    EXPECT_FLOAT_EQ(valley->getMarker(4)->pathLength, 0.24f * 0.5f * total);
}

// The map drawn in a window of each size (pictures to U3_SCREENSHOT_DIR when it is set): the
// valley picture fills the whole view at both ends of the scroll range, and with the bubble of a
// hovered level open.
class ValleyMapPicture : public ValleyMap, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override { start(GetParam().first, GetParam().second); }

    // Pixels of the last draw still showing the colour the window was cleared with.
    long uncovered(UColor background) const {
        // Counts exact matches only, so the background must be a colour that the picture itself
        // does not contain.
        long n = 0;
        for (int y = 0; y < picture().height; ++y)
            for (int x = 0; x < picture().width; ++x)
                n += pixel(x, y) == background ? 1 : 0;
        return n;
    }
};

TEST_P(ValleyMapPicture, TheValleyFillsTheViewAtBothEndsOfTheScrollRange) {
    const std::string size = formatString("%dx%d", GetParam().first, GetParam().second).c_str();
    for (int i = 0; i < 12; ++i) {
        // Of levels 0 to 11, numbers 1, 4, 7 and 10 are one apple short and get no full mark, so
        // the picture shows both kinds of marker.
        makePerfect(player().levels[i], i % 3 == 1);
        player().levels[i].bFullMarks[LevelStats::FULL_TOTAL] = i % 3 != 1;
    }
    player().levels[12].bUnlocked = 1;
    player().currentLevel = 12;
    for (int i = 0; i < NUMLEVELS; ++i)
        player().total.accumulate(player().levels[i]);
    // start() sets the detail to 0, so the glints need this before the map opens.
    global->hst.detail = 1;
    openMap();
    run(3.5);
    // At the high detail setting the selected level glints, and only that one.
    auto glints = [](QelBase* marker) {
        int n = 0;
        for (BasicLink* l = marker->firstChild; l; l = l->next)
            n += dynamic_cast<EffectGlint*>(l) ? 1 : 0;
        return n;
    };
    EXPECT_GT(glints(valley->getMarker(12)), 0);
    EXPECT_EQ(glints(valley->getMarker(11)), 0);

    const UColor background(255, 0, 255, 255);
    for (float end : {-1.0f, 1.0f}) {
        SCOPED_TRACE(end);
        // A target far outside the range, which the view must limit to 400 on either side.
        valley->scrollX.set(end * 10000.0f);
        // The camera takes its new place in the next frame.
        frame(0.05);
        frame(0.05);
        EXPECT_FLOAT_EQ(valley->pCamera->position.x, end * 400.0f);
        EXPECT_FLOAT_EQ(valley->pCamera->eye.x, end * 400.0f);
        draw(background);
        EXPECT_EQ(uncovered(background), 0);
        keep(formatString("valley-%s-%s.png", end < 0 ? "left" : "right", size.c_str()).c_str());
    }

    // Level 4 is completed by the loop above, so hovering over its marker opens the bubble. The
    // view is moved there and settled before the mouse position is worked out.
    valley->scrollX.set(valley->getMarker(4)->position.x);
    frame(0.05);
    frame(0.05);
    mouseOnMap(valley->getMarker(4)->position);
    frame(0.05);
    ASSERT_FALSE(valley->bubble->bHidden);
    draw(background);
    EXPECT_EQ(uncovered(background), 0);
    keep(("valley-bubble-" + size + ".png").c_str());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ValleyMapPicture,
                         ::testing::Values(std::make_pair(800, 600), std::make_pair(1024, 768)));

} // namespace
