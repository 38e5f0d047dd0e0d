#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "engine/Platform.h"

// Starting the video against a display that is briefly unavailable, as a virtual X server is
// while it resets after its last client left. Time is a fake clock that each wait advances.
namespace {

uint32_t fakeNow = 0;
int waits = 0;
int answerAfterWaits = -1; // the real display comes back after this many waits; -1: never
std::string realDisplay;

uint32_t fakeTicks() { return fakeNow; }
void fakeSleep(uint32_t ms) {
    fakeNow += ms;
    if (++waits == answerAfterWaits)
        setenv("DISPLAY", realDisplay.c_str(), 1);
}

// A display number no server listens on.
std::string silentDisplay() {
    for (int n = 4711;; ++n) {
        struct stat st;
        if (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) != 0)
            return ":" + std::to_string(n);
    }
}

class VideoStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (!d)
            GTEST_SKIP() << "needs an X display";
        realDisplay = d;
        unsetenv("SDL_VIDEODRIVER");
        fakeNow = 1000;
        waits = 0;
        answerAfterWaits = -1;
    }
    void TearDown() override {
        SDL_Quit();
        if (!realDisplay.empty())
            setenv("DISPLAY", realDisplay.c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
    }
};

TEST_F(VideoStartTest, DisplayThatComesBackIsWaitedFor) {
    setenv("DISPLAY", silentDisplay().c_str(), 1);
    answerAfterWaits = 3;
    UString failure = startVideo(5000, fakeTicks, fakeSleep);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(waits, 3);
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
    UString failure = startVideo(1000, fakeTicks, fakeSleep);
    // Tries at 0, 100, ..., 1000 ms of patience, with a wait between two tries.
    EXPECT_EQ(waits, 10);
    EXPECT_NE(failure.find("the X display '" + silent + "' did not answer in 11 tries over 1000 ms"), std::string::npos)
        << failure;
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    // Never a text-terminal driver in its place.
    EXPECT_EQ(std::getenv("SDL_VIDEODRIVER"), nullptr);
}

TEST_F(VideoStartTest, DriverChosenByTheUserIsNotWaitedFor) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    UString failure = startVideo(5000, fakeTicks, fakeSleep);
    EXPECT_NE(failure, "");
    EXPECT_EQ(waits, 0);
    EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "no-such-driver");
}

} // namespace
