#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "FakeClock.h"
#include "NeedsDisplay.h"
#include "engine/Platform.h"

// Starting the video against a display that is briefly unavailable, as a virtual X server is
// while it resets after its last client left. Time is a fake clock that each wait advances.
namespace {

std::string realDisplay;

// The process's clock for the test; after a number of waits the real display answers again.
// From then on a wait lasts as long as it says: a shared virtual X server may itself be
// resetting just then, between two test processes, and the retry has to ride that out too.
class ResettingDisplayClock : public u3test::FakeClock {
public:
    int answerAfterWaits = -1; // -1: never
    void sleep(uint32_t milliseconds) override {
        FakeClock::sleep(milliseconds);
        if (int(sleeps().size()) == answerAfterWaits)
            setenv("DISPLAY", realDisplay.c_str(), 1);
        else if (answerAfterWaits >= 0 && int(sleeps().size()) > answerAfterWaits)
            sleepMs(milliseconds);
    }
};

// A display number no server listens on.
std::string silentDisplay() {
    for (int n = 4711;; ++n) {
        struct stat st;
        if (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) != 0)
            return ":" + std::to_string(n);
    }
}

class VideoStartTest : public ::testing::Test, u3test::NeedsDisplay {
protected:
    void SetUp() override {
        if (const char* d = std::getenv("DISPLAY"))
            realDisplay = d;
        unsetenv("SDL_VIDEODRIVER");
    }
    void TearDown() override {
        SDL_Quit();
        if (!realDisplay.empty())
            setenv("DISPLAY", realDisplay.c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
    }

    ResettingDisplayClock clock;
};

TEST_F(VideoStartTest, DisplayThatComesBackIsWaitedFor) {
    setenv("DISPLAY", silentDisplay().c_str(), 1);
    clock.answerAfterWaits = 3;
    UString failure = startVideo(5000);
    EXPECT_EQ(failure, "");
    // Three waits while the display was silent; more only while the real one was resetting.
    ASSERT_GE(clock.sleeps().size(), 3u);
    for (uint32_t ms : clock.sleeps())
        EXPECT_EQ(ms, 100u);
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_VIDEO));
    char driver[32] = {};
    ASSERT_NE(SDL_VideoDriverName(driver, sizeof driver), nullptr);
    EXPECT_STREQ(driver, "x11");
    // The driver choice was only for the start; a later start chooses afresh.
    EXPECT_EQ(std::getenv("SDL_VIDEODRIVER"), nullptr);
}

TEST_F(VideoStartTest, DisplayThatNeverAnswersFailsWithTheReasonAfterThePatience) {
    std::string silent = silentDisplay();
    setenv("DISPLAY", silent.c_str(), 1);
    UString failure = startVideo(1000);
    // Tries at 0, 100, ..., 1000 ms of patience, with a wait between two tries.
    EXPECT_EQ(clock.sleeps().size(), 10u);
    EXPECT_NE(failure.find("the X display '" + silent + "' did not answer in 11 tries over 1000 ms"), std::string::npos)
        << failure;
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    // Never a text-terminal driver in its place.
    EXPECT_EQ(std::getenv("SDL_VIDEODRIVER"), nullptr);
}

TEST_F(VideoStartTest, DriverChosenByTheUserIsNotWaitedFor) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    UString failure = startVideo(5000);
    EXPECT_NE(failure, "");
    EXPECT_TRUE(clock.sleeps().empty());
    EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "no-such-driver");
}

} // namespace
