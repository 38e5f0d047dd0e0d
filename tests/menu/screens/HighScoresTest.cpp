#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "RecordedOnlineScreens.h"
#include "ScreenLayout.h"
#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/MemoryIniFile.h"
#include "language/Language.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menu/ContextDialog.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonURL.h"
#include "menu/screens/ContextHighScores.h"
#include "menu/screens/ContextHighScoresOptions.h"

// The local high-score table by season, and its options: upload and reset.

namespace {

using u3test::describeLayout;

bool sameColour(UColor a, UColor b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class HighScoresTest : public u3test::MenuTest {
protected:
    void SetUp() override {
        u3test::MenuTest::SetUp();
        if (IsSkipped())
            return;
        Sound* bang = new Sound("./sfx/fireworkbang.ogg", false, 2);
        global->rootObject->add(bang);
        qel->resourceManager->addResource("fireworkBang", bang);
        global->hst.clearHighScores();
        global->profileData.newestScore = -1;
    }
    static void fill(int entry, const char* name, int points, int time, int rating) {
        HighScoreEntry& e = global->hst.highScores[entry];
        memcpy(e.name, name, std::min(strlen(name) + 1, size_t(HighScoreEntry::NAME_SIZE)));
        e.points = points;
        e.time = time;
        e.rating = rating;
    }
    ContextHighScores* openTable() {
        auto* table = new ContextHighScores();
        stack->push(table);
        frame();
        return table;
    }
    // Clicks a point of the top screen once the mouse has rested on it (the enter wobble
    // moves the arrows' hit points), and runs the frame that serves the click.
    void click(float x, float y) {
        hoverAndClick(x, y);
        frame();
    }
};

TEST_F(HighScoresTest, PagesLayOutTheirWidgets) {
    ContextHighScores* table = openTable();
    EXPECT_EQ(describeLayout(table), (std::vector<std::string>{"Text 0,250 High scores", "MenuEnum 0,175 @4 ",
                                                               "MenuButtonQuit -300,-250 w160 @5 OK",
                                                               "MenuButton 252,-250 @5 More options..."}));
    EXPECT_EQ(table->season, 0);
    click(252.0f, -250.0f);
    auto* options = dynamic_cast<ContextHighScoresOptions*>(stack->top());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(
        describeLayout(options),
        (std::vector<std::string>{"Text 0,250 More options", "MenuButtonQuit 0,-250 w160 @5 OK",
                                  "MenuButtonURL 0,100 @5 disabled World-wide scores",
                                  "MenuButton 0,50 @5 disabled Upload scores", "MenuButton 0,-50 @5 Reset scores"}));
    pressEscape();
    frame();
    EXPECT_EQ(stack->top(), table);
}

// Each row shows its level, the player ("..." for an empty entry), points with the thousands
// separator, the time as minutes and seconds and the percentage in tenths.
TEST_F(HighScoresTest, RowsShowTheirEntries) {
    fill(0, "Ann", 1000, 754, 875);
    fill(1, "Bob", 999, 59, 1000);
    fill(9, "Fifteen chars..", 123456, 3600, 5);
    // The name's last byte is its terminator's place: a name of the block in memory without
    // one shows its first 15 characters.
    global->hst.highScores[9].name[HighScoreEntry::NAME_SIZE - 1] = '#';
    ContextHighScores* table = openTable();
    struct Case {
        int season, row;
        const char *level, *name, *points, *time, *percentage;
    };
    const Case cases[] = {
        {0, 0, "1", "Ann", "1,000", "12:34", "87.5%"}, {0, 1, "2", "Bob", "999", "00:59", "100.0%"},
        {0, 2, "3", "...", "0", "00:00", "0.0%"},      {1, 1, "10", "Fifteen chars..", "123,456", "60:00", "0.5%"},
        {3, 7, "32", "...", "0", "00:00", "0.0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.season << "/" << c.row);
        table->season = c.season;
        ContextHighScores::Row row = table->describeRow(c.row);
        EXPECT_EQ(row.level, c.level);
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(row.points, c.points);
        EXPECT_EQ(row.time, c.time);
        EXPECT_EQ(row.percentage, c.percentage);
    }
}

// The rows of a season run from its colour towards the next; the newest entry pulses, on its
// own page only.
TEST_F(HighScoresTest, RowColoursFollowTheSeasonAndTheNewestEntry) {
    ContextHighScores* table = openTable();
    const UColor yellow(255, 255, 0, 255), green(0, 255, 0, 255), orange(255, 128, 0, 255),
        paleCyan(128, 255, 255, 255);
    table->season = 0;
    EXPECT_TRUE(sameColour(table->describeRow(0).colour, yellow));
    EXPECT_TRUE(sameColour(table->describeRow(7).colour, lerpColor(yellow, green, 0.875f)));
    table->season = 3;
    EXPECT_TRUE(sameColour(table->describeRow(0).colour, orange));
    EXPECT_TRUE(sameColour(table->describeRow(7).colour, lerpColor(orange, paleCyan, 0.875f)));
    EXPECT_TRUE(sameColour(table->describeRow(4).colour, lerpColor(orange, paleCyan, 0.5f)));

    const UColor low(128, 255, 0, 255), high(192, 255, 128, 255);
    auto pulsingRows = [table]() {
        std::vector<std::string> rows;
        for (int s = 0; s < 4; ++s) {
            table->season = s;
            for (int i = 0; i < 8; ++i) {
                UColor seasonal = lerpColor(s == 0   ? UColor(255, 255, 0, 255)
                                            : s == 1 ? UColor(0, 255, 0, 255)
                                            : s == 2 ? UColor(128, 64, 0, 255)
                                                     : UColor(255, 128, 0, 255),
                                            s == 0   ? UColor(0, 255, 0, 255)
                                            : s == 1 ? UColor(128, 64, 0, 255)
                                            : s == 2 ? UColor(255, 128, 0, 255)
                                                     : UColor(128, 255, 255, 255),
                                            i * 0.125f);
                if (!sameColour(table->describeRow(i).colour, seasonal))
                    rows.push_back(std::to_string(s) + "/" + std::to_string(i));
            }
        }
        table->season = 0;
        return rows;
    };
    global->profileData.newestScore = -1;
    EXPECT_TRUE(pulsingRows().empty());
    global->profileData.newestScore = 11;
    // The pulse moves between its two colours as the screen's time runs.
    UColor lowest(255, 255, 255, 255), highest(0, 0, 0, 0);
    for (int f = 0; f < 40; ++f) {
        frame(0.01);
        EXPECT_EQ(pulsingRows(), std::vector<std::string>{"1/3"});
        table->season = 1;
        UColor c = table->describeRow(3).colour;
        table->season = 0;
        EXPECT_TRUE(sameColour(c, table->pulseColour));
        EXPECT_EQ(c.g, 255);
        lowest.r = std::min(lowest.r, c.r);
        highest.r = std::max(highest.r, c.r);
    }
    EXPECT_LE(lowest.r, low.r + 3);
    EXPECT_GE(highest.r, high.r - 3);
}

// Reset asks first: NO leaves the table and plays nothing, YES bangs, empties all 32 entries
// and forgets the newest entry.
TEST_F(HighScoresTest, ResetAfterConfirmation) {
    openTable();
    click(252.0f, -250.0f);
    ASSERT_NE(dynamic_cast<ContextHighScoresOptions*>(stack->top()), nullptr);
    for (int e = 0; e < 32; ++e)
        fill(e, "Ann", 100 + e, 60, 500);
    global->profileData.newestScore = 5;
    played("fireworkBang");

    struct Case {
        const char* answer;
        bool yes;
    };
    for (Case c : {Case{"no", false}, Case{"yes", true}}) {
        SCOPED_TRACE(c.answer);
        click(0.0f, -50.0f);
        auto* dialog = dynamic_cast<ContextDialog*>(stack->top());
        ASSERT_NE(dialog, nullptr);
        MenuButton* answer = c.yes ? dialog->firstButton : dialog->secondButton;
        click(answer->position.x, answer->position.y);
        frame();
        ASSERT_NE(dynamic_cast<ContextHighScoresOptions*>(stack->top()), nullptr);
        EXPECT_EQ(played("fireworkBang"), c.yes);
        int filled = 0;
        for (const HighScoreEntry& e : global->hst.highScores)
            filled += e.name[0] != 0 || e.points != 0 || e.rating != 0 || e.time != 0;
        EXPECT_EQ(filled, c.yes ? 0 : 32);
        EXPECT_EQ(global->profileData.newestScore, c.yes ? -1 : 5);
    }
}

// Upload goes through the network wizard until the wizard has been finished once.
TEST_F(HighScoresTest, UploadOpensTheWizardUntilTheNetworkIsSetUp) {
    u3test::ScreenLog log;
    u3test::RecordedOnlineScreens screens(log);
    qel->config->setString("Online", "webServer", "scores.example.org");
    openTable();
    click(252.0f, -250.0f);
    struct Case {
        uint8_t configured;
        const char* opened;
    };
    for (Case c : {Case{0, "wizard"}, Case{1, "upload"}}) {
        SCOPED_TRACE(c.opened);
        global->hst.bNetConfigured = c.configured;
        click(0.0f, 50.0f);
        auto* top = dynamic_cast<u3test::RecordingScreen*>(stack->top());
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->name, c.opened);
        pressEscape();
        frame();
        EXPECT_NE(dynamic_cast<ContextHighScoresOptions*>(stack->top()), nullptr);
    }
}

// The filled table as a player sees it (kept as a picture when U3_SCREENSHOT_DIR is set): each
// row is drawn in its colour across the columns, the newest entry in the pulse's green.
TEST_F(HighScoresTest, TableDraws) {
    const char* names[8] = {"Ann", "Bob", "", "Dora", "Eve", "Finn", "", "Hal"};
    for (int e = 0; e < 8; ++e)
        if (names[e][0])
            fill(e, names[e], 1234 * (e + 1), 97 * e, 125 * e);
    global->profileData.newestScore = 3;
    ContextHighScores* table = openTable();
    mouseAt(-380.0f, 280.0f);
    frame();
    draw();
    keep("highscores-spring.png");
    auto rowPixels = [this](int row, UColor colour) {
        int count = 0;
        float y = 110.0f - 30.0f * row;
        for (int x = -340; x <= 310; ++x)
            for (int dy = -8; dy <= 8; ++dy)
                count += u3test::near(worldPixel((float)x, y + dy), colour, 30);
        return count;
    };
    for (int i : {0, 2, 7}) {
        SCOPED_TRACE(i);
        EXPECT_GT(rowPixels(i, table->describeRow(i).colour), 20);
    }
    EXPECT_GT(rowPixels(3, table->pulseColour), 20);
    // White column headings over the players, points, time and percentage, above the first row.
    auto headingPixels = [this](float left, float right) {
        int count = 0;
        for (float x = left; x <= right; x += 1.0f)
            for (float y = 119.0f; y <= 140.0f; y += 1.0f)
                count += u3test::whitish(worldPixel(x, y)) ? 1 : 0;
        return count;
    };
    const struct {
        float left, right;
    } columns[] = {{-290.0f, -200.0f}, {40.0f, 100.0f}, {160.0f, 200.0f}, {250.0f, 300.0f}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.left);
        EXPECT_GT(headingPixels(c.left, c.right), 20);
    }
    EXPECT_EQ(headingPixels(-380.0f, -310.0f), 0) << "no heading over the level numbers";
}

// World-wide scores ends the program and leaves the table's page of the configured web server
// for the browser; without an address it and the upload are disabled, say why, and a click on
// either does nothing.
TEST_F(HighScoresTest, OnlineButtonsNeedTheWebServer) {
    struct Case {
        const char* address;
        const char* url;
    };
    const Case cases[] = {
        {"scores.example.org", "http://scores.example.org/brambo/highscoretable.php"},
        {"", ""},
    };
    // Either screen of the upload, should it open.
    static u3test::ScreenLog log;
    u3test::RecordedOnlineScreens screens(log, "upload", "upload");
    openTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        qel->config->setString("Online", "webServer", c.address);
        auto* options = new ContextHighScoresOptions();
        stack->push(options);
        frame();
        MenuButtonURL* button = nullptr;
        for (BasicLink* node = options->firstChild; node && !button; node = node->next)
            button = dynamic_cast<MenuButtonURL*>(static_cast<QelBase*>(node));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->url, UString(c.url));
        global->exitURL = "";
        stack->quitRequested = false;
        click(0.0f, 100.0f);
        EXPECT_EQ(stack->quitRequested, *c.url != 0);
        EXPECT_EQ(global->exitURL, UString(c.url));
        stack->quitRequested = false;

        const bool configured = *c.address != 0;
        EXPECT_EQ(options->uploadButton->bDisabled, !configured);
        EXPECT_EQ(options->uploadButton->disabledText,
                  configured ? UString() : UString(qelText(Language::WEBSERVERNOTCONFIGURED)));
        if (!configured) {
            global->hst.bNetConfigured = 1;
            click(0.0f, 50.0f);
            EXPECT_EQ(stack->top(), options) << "neither the upload nor the wizard opens";
        }
        options->bCloseRequested = true;
        frame();
    }
}

// Not a timing gate: prints what a frame of the filled table costs against a frame of an empty
// stack, in CPU time of the process (the software renderer's threads included) and in wall
// time, as medians of batches.
TEST_F(HighScoresTest, MeasuresTheFrameTimeOfTheTable) {
    for (int e = 0; e < 32; ++e)
        fill(e, "Player", 1000 * e, 61 * e, 30 * e);
    auto measure = [this](const char* what) {
        const int batches = 7, framesPerBatch = 30;
        std::vector<double> cpu, wall;
        for (int b = 0; b < batches; ++b) {
            timespec c0, c1;
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
            auto w0 = std::chrono::steady_clock::now();
            for (int f = 0; f < framesPerBatch; ++f)
                frame(0.01);
            auto w1 = std::chrono::steady_clock::now();
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
            cpu.push_back(((c1.tv_sec - c0.tv_sec) + (c1.tv_nsec - c0.tv_nsec) * 1e-9) / framesPerBatch);
            wall.push_back(std::chrono::duration<double>(w1 - w0).count() / framesPerBatch);
        }
        std::sort(cpu.begin(), cpu.end());
        std::sort(wall.begin(), wall.end());
        printf("[ measure  ] %s: %.3f ms CPU, %.3f ms wall per frame\n", what, cpu[batches / 2] * 1e3,
               wall[batches / 2] * 1e3);
        return cpu[batches / 2];
    };
    qel->frameLimiter.period = 0.0;
    for (int f = 0; f < 60; ++f)
        frame(0.01);
    double empty = measure("empty stack");
    openTable();
    // Warm: the font cache filled, and the software renderer's shaders for the new states
    // compiled (the first frames of a process cost many times more).
    for (int f = 0; f < 60; ++f)
        frame(0.01);
    double table = measure("high-score page");
    EXPECT_GT(empty, 0.0);
    EXPECT_GT(table, 0.0);
}

} // namespace
