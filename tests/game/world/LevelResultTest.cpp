/*
 * Checks what happens when a level attempt ends: the statistics screen with its timed rows, and
 * the scoring that feeds the profile and the high score table. The screen tests force the
 * controller into its result state, switch to the statistics and read the rows and texts found in
 * the HUD. The scoring tests fill in the attempt's counters, call scoreAttempt and compare the
 * level's record in the profile with its table entry. Both are picked by the profile's current
 * level, and newestScore tells whether the table changed.
 */
#include <cstring>

#include "LevelFlowFixture.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/screens/EndLevelStat.h"
#include "render/RenderableText.h"

using namespace gametest;

namespace {

class LevelResults : public LevelFlow {
protected:
    // Rows come in the order of the HUD's children, which the tests use as the order on screen.
    // Other HUD children fail the cast and are skipped.
    std::vector<EndLevelStat*> rows() {
        std::vector<EndLevelStat*> result;
        for (BasicLink* node = controller->contextHUD->firstChild; node; node = node->next)
            if (auto* row = dynamic_cast<EndLevelStat*>(static_cast<QelBase*>(node)))
                result.push_back(row);
        return result;
    }
    // Looks at direct children of the HUD, so the label and value texts held by the rows are not
    // among them. What remains is the hint and then the prompt.
    std::vector<RenderableText*> texts() {
        std::vector<RenderableText*> result;
        for (BasicLink* node = controller->contextHUD->firstChild; node; node = node->next)
            if (auto* text = dynamic_cast<RenderableText*>(static_cast<QelBase*>(node)))
                result.push_back(text);
        return result;
    }
    // A finished attempt's counters.
    void setAttempt(double seconds, int applesGot) {
        LevelStats& s = controller->levelStats;
        s.parTime = 100.0;
        s.time = seconds;
        s.applesTotal = 10;
        s.applesGot = applesGot;
        // Fifty frames for each second, so the average frame rate of such an attempt comes out as
        // 50.
        controller->clockFrames = static_cast<int32_t>(seconds * 50);
    }
    const HighScoreEntry& entry(int level) { return global->hst.highScores[level]; }
    // An unsigned entry holds a 1 followed by zeros as its check value: the initialiser sets the
    // first byte and the language zeroes the rest. All CHECK_SIZE bytes are compared.
    static bool isUnsigned(const HighScoreEntry& e) {
        static const uint8_t mark[HighScoreEntry::CHECK_SIZE] = {1};
        return std::memcmp(e.checkValue, mark, sizeof mark) == 0;
    }
};

TEST_F(LevelResults, RowsTheHintAndThePromptAppearOnTheirTimeline) {
    // Rows take a second each, the hint follows two seconds after the last and the prompt three
    // after that: 7 + 2 = 9 and 12, or 3 + 2 = 5 and 8 for a bonus level. Rows are 35 apart, with
    // a gap of 105 above the total, as from 25 to -80.
    struct Case {
        const char* name;
        bool bonus;
        std::vector<std::string> labels;
        std::vector<float> ys;
        double hint, prompt;
    } cases[] = {
        {"normal level",
         false,
         {"Apples", "Bonus apples", "Sweets", "Secrets", "Lives lost", "Time", "Total"},
         {200, 165, 130, 95, 60, 25, -80},
         9.0,
         12.0},
        {"bonus level", true, {"Sweets", "Time", "Total"}, {100, 65, -40}, 5.0, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the rows and texts of the previous case, which would otherwise be counted again.
        controller->contextHUD->deleteChildren();
        controller->bBonusLevel = c.bonus;
        // The state and its goal are both set to the result, so the statistics are entered from
        // there without a level being played.
        controller->netSetStateRaw(GameController::STATE_RESULT);
        controller->stateGoto = GameController::STATE_RESULT;
        controller->netSetState(GameController::STATE_STATISTICS, 0.0);

        // The texts count their delays down as they tick.
        std::vector<RenderableText*> closing = texts();
        ASSERT_EQ(closing.size(), 2u);
        EXPECT_EQ(closing[0]->delay, c.hint);
        EXPECT_EQ(closing[0]->position.y, 70 - 300);
        EXPECT_EQ(closing[0]->text, "There's also a back door to your house.");
        EXPECT_EQ(closing[1]->delay, c.prompt);
        EXPECT_EQ(closing[1]->position.y, 40 - 300);
        EXPECT_EQ(closing[1]->text,
                  UString("Press ") + engine.input().keyNames[key::DIK_SPACE] + UString(" to continue"));

        std::vector<EndLevelStat*> shown = rows();
        ASSERT_EQ(shown.size(), c.labels.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            EXPECT_EQ(std::string(shown[i]->labelText->text.c_str()), c.labels[i]);
            EXPECT_EQ(shown[i]->target[1], c.ys[i]);
            EXPECT_EQ(shown[i]->bTotal, i + 1 == shown.size());
        }
        // The total has its label from the start but no value yet.
        EXPECT_EQ(shown.back()->valueText->text, "");
        // Row i shows i seconds after the statistics began (looked at half a second later),
        // when no row has a badge.
        EXPECT_EQ(shown[0]->state, 1);
        run(0.5);
        // The checks fall half a second past each start, away from the moment of change: at 0.5 s
        // row 0 alone is showing, at 2.5 s rows 0 to 2.
        for (size_t second = 0; second < shown.size(); ++second) {
            for (size_t i = 0; i < shown.size(); ++i)
                EXPECT_EQ(shown[i]->state > 0, i <= second) << "row " << i << " at " << second << " s";
            run(1.0);
        }
    }
}

TEST_F(LevelResults, ARowWithABadgeHoldsTheNextRowsBackASecond) {
    // Full marks for the sweets: the sweets row shows its star before the time row starts.
    controller->bBonusLevel = true;
    controller->levelStats.bFullMarks[LevelStats::FULL_SWEETS] = 1;
    controller->netSetStateRaw(GameController::STATE_RESULT);
    controller->stateGoto = GameController::STATE_RESULT;
    controller->netSetState(GameController::STATE_STATISTICS, 0.0);
    std::vector<EndLevelStat*> shown = rows();
    ASSERT_EQ(shown.size(), 3u);
    // The badge makes the first row last two seconds instead of one. The time row therefore waits
    // 2 s and the total 3 s, and the hint and prompt move from 5 and 8 to 6 and 9.
    EXPECT_EQ(shown[0]->rowDuration, 2.0);
    EXPECT_EQ(shown[0]->state, 1);
    EXPECT_EQ(shown[1]->stateLeft, 2.0);
    EXPECT_EQ(shown[2]->stateLeft, 3.0);
    std::vector<RenderableText*> closing = texts();
    ASSERT_EQ(closing.size(), 2u);
    EXPECT_EQ(closing[0]->delay, 6.0);
    EXPECT_EQ(closing[1]->delay, 9.0);
}

TEST_F(LevelResults, RowValuesComeFromTheAttempt) {
    LevelStats& s = controller->levelStats;
    s.applesGot = 7;
    s.applesTotal = 10;
    s.bonusApplesGot = 1;
    s.bonusApplesTotal = 2;
    s.sweetsGot = 3;
    s.sweetsTotal = 4;
    s.secretsFound = 0;
    s.secretsTotal = 1;
    s.livesLost = 2;
    // Times are shown as minutes and seconds, the attempt before the par time: 75 s gives 01:15
    // and 60 s gives 01:00.
    s.time = 75.0;
    s.parTime = 60.0;
    controller->netSetStateRaw(GameController::STATE_RESULT);
    controller->netSetState(GameController::STATE_STATISTICS, 0.0);
    std::vector<EndLevelStat*> shown = rows();
    ASSERT_EQ(shown.size(), 7u);
    const char* values[] = {"7/10", "1/2", "3/4", "0/1", "2", "01:15/01:00", ""};
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->valueText->text, values[i]) << "row " << i;
    // The total row carries its score as a number, while its text is still empty.
    EXPECT_EQ(shown[6]->score, s.totalScore);
}

TEST_F(LevelResults, TheAttemptIsMergedIntoTheProfileAndOfferedToTheTable) {
    // The current level selects both the record in the profile and the entry in the table.
    global->profileData.profiles[0].currentLevel = 5;
    setAttempt(50.0, 10);
    controller->scoreAttempt();
    // A reference, so the checks after the loop see what the later attempts made of the record.
    const LevelStats& record = global->profileData.profiles[0].levels[5];
    EXPECT_GT(controller->levelStats.totalScore, 0);
    EXPECT_EQ(record.totalScore, controller->levelStats.totalScore);
    EXPECT_EQ(record.time, 50.0);
    EXPECT_EQ(record.bNewRecord[LevelStats::RECORD_TIME], 1);
    // 50 s at 50 frames a second are 2500 frames, and 2500 / 50 is 50 again.
    EXPECT_EQ(controller->levelStats.averageFps, 50);
    EXPECT_STREQ(entry(5).name, "Tester");
    EXPECT_EQ(entry(5).time, 50);
    EXPECT_EQ(entry(5).rating, controller->levelStats.totalScore);
    EXPECT_FALSE(isUnsigned(entry(5))) << "signed by default";
    EXPECT_EQ(global->profileData.newestScore, 5);

    // The cases build on the entry left by the 50 s attempt, so their order matters. The value -1
    // means the table was left alone, and 5 is the level whose entry was replaced.
    struct Case {
        const char* name;
        double seconds;
        int applesGot;
        int newest;
    } cases[] = {
        {"a lower total keeps the entry", 40.0, 5, -1},
        {"an equal total in equal time keeps it", 50.0, 10, -1},
        {"an equal total in a shorter time replaces it", 45.5, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the totals and marks of the attempt before, so that each case is scored from its
        // own counters.
        controller->levelStats.reset();
        setAttempt(c.seconds, c.applesGot);
        controller->scoreAttempt();
        EXPECT_EQ(global->profileData.newestScore, c.newest);
    }
    // The table keeps whole seconds, so 45.5 becomes 45. The profile takes its best time
    // separately from its best total: the 40 comes from the attempt with the lower total.
    EXPECT_EQ(entry(5).time, 45);
    EXPECT_EQ(record.time, 40.0) << "the profile keeps the best time of any attempt";
}

TEST_F(LevelResults, UnsignedHighScoresStoreTheEntryUnsigned) {
    // Set before scoring, because the entry is signed or left unsigned at the moment it is stored.
    controller->bUnsignedHighScores = 1;
    setAttempt(50.0, 10);
    controller->scoreAttempt();
    EXPECT_TRUE(isUnsigned(entry(0)));
}

// The frame rate is frames divided by time, so a time of zero needs its own answer, which is 0.
TEST_F(LevelResults, AnAttemptWithoutTimeHasNoFrameRate) {
    setAttempt(0.0, 10);
    controller->clockFrames = 0;
    controller->scoreAttempt();
    EXPECT_EQ(controller->levelStats.averageFps, 0);
}

TEST_F(LevelResults, ALostBonusAttemptIsStillScored) {
    global->profileData.profiles[0].currentLevel = 3;
    controller->bBonusLevel = true;
    controller->levelStats.bBonusLevel = 1;
    controller->levelStats.parTime = 1.0;
    controller->levelStats.sweetsTotal = 2;
    controller->levelStats.sweetsGot = 1;
    // Leaves a fraction of a second, so the attempt is lost by the clock with one of two sweets
    // eaten.
    controller->timeLeft = 0.3f;
    controller->netSetStateRaw(GameController::STATE_PLAYING);
    controller->stateGoto = GameController::STATE_PLAYING;
    // scoreAttempt isn't called here: the change of state from playing to the result has to do the
    // scoring itself.
    runUntil(GameController::STATE_RESULT);
    EXPECT_EQ(message(1), "Time's up!");
    EXPECT_EQ(global->profileData.newestScore, 3);
    EXPECT_EQ(entry(3).level, 3);
    EXPECT_STREQ(entry(3).name, "Tester");
    EXPECT_EQ(global->profileData.profiles[0].levels[3].sweetsGot, 1);
}

} // namespace
