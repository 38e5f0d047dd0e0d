/*
 * Runs the whole engine in a throwaway folder and judges it by its state while it runs and by the
 * log and configuration it leaves behind. Creating a Qel sets the global qel, and tests then call
 * frame() or changeQELmode() on it or set its fields directly. Deleting qel saves the
 * configuration, flushes the log and sets the pointer back to null, so checks of those files come
 * after the delete. The fatal cases never reach that shutdown and read the crash log instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "FatalPath.h"
#include "FakeClock.h"
#include "NeedsDisplay.h"
#include "TestSupport.h"
#include "engine/FrameLimiter.h"
#include "engine/Log.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/TimeKeeper.h"
#include "object/QelBase.h"
#include "object/RuntimeClass.h"
#include "object/RuntimeClassManager.h"
#include "qel/QelClasses.h"
#include "language/Language.h"
#include "net/NetHost.h"
#include "net/NetRole.h"
#include "net/QelNetwork.h"
#include "audio/QelAudio.h"
#include "render/QelGraphics.h"

namespace {

// These numbers differ from the fallbacks that the out-of-range test expects (language 0, dither
// depth 0, mouse scaling 1.0), so a start that ignored the file would show up in the first test.
const char* const STATIC_CONFIG = "[Language]\nbMultilanguage=Yes\nsingleLanguage=2\n\n[Edition]\nbHoliday=Yes\n\n"
                                  "[Graphics]\nditherDepth=12\n\n[Input]\nhardwareMouseScaling=1.5\n";

// Each engine test runs in its own data folder and working directory, with the static
// configuration beside the "program" and the simulated clock.
class QelTest : public ::testing::Test, u3test::NeedsDisplay {
protected:
    // Only the folder for the player configuration is made, not the file itself. A test that
    // writes no file at configPath() therefore starts on the built-in defaults.
    void SetUp() override {
        u3test::writeFile(app.workPath() + "/BramboXmasdemo.cfg.static", STATIC_CONFIG);
        std::filesystem::create_directories(app.dataPath() + "/1.11");
    }
    // Tests that end the engine themselves leave qel null, and deleting null does nothing. For the
    // others this runs before the members below are destroyed, so the engine shuts down while its
    // folder and the simulated clock still exist.
    void TearDown() override { delete qel; }
    std::string configPath() const { return app.dataPath() + "/1.11/BramboXmasdemo.cfg"; }
    // Reads the file afresh on each call. The engine may still hold lines back until it shuts
    // down, so delete qel first.
    std::vector<std::string> log() const {
        return u3test::logLines(u3test::readFile(app.workPath() + "/BramboXmasdemo.log"));
    }
    // Index of the first line at or after from equal to text; -1 when missing.
    int find(const std::vector<std::string>& lines, const std::string& text, int from = 0) const {
        // A line must match as a whole. The start index is used unchecked, so it must not be
        // negative: a -1 from an earlier search must not be passed on.
        for (int i = from; i < static_cast<int>(lines.size()); ++i)
            if (lines[i] == text)
                return i;
        return -1;
    }
    u3test::ScopedAppData app;
    // Time moves only when the engine sleeps or a test says so.
    u3test::FakeClock clock;
};

} // namespace

TEST_F(QelTest, StartsAndShutsDownInOrder) {
    new Qel();
    ASSERT_NE(qel, nullptr);
    EXPECT_EQ(qel->qelMode, MODE_OK);
    EXPECT_TRUE(qel->bHasFocus);
    EXPECT_TRUE(qel->bDebugLock);
    EXPECT_TRUE(qel->bMultilanguage);
    EXPECT_EQ(qel->singleLanguage, 2);
    EXPECT_TRUE(qel->bHoliday);
    EXPECT_EQ(qel->ditherDepth, 12);
    EXPECT_DOUBLE_EQ(qel->hardwareMouseScaling, 1.5);
    // No configuration file was written, so these two are defaults, and they are what the shutdown
    // must save further down.
    EXPECT_DOUBLE_EQ(qel->frameLimiter.period, 0.015);
    EXPECT_DOUBLE_EQ(qel->maxFrameDuration, 0.05);
    delete qel;
    EXPECT_EQ(qel, nullptr);

    auto l = log();
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0], "Application: BramboXmasdemo version 1.11");
    // The version lines are found by their distance from this one, since their text varies with
    // the installed SDL: linked two lines above, compiled one line above.
    int i = find(l, "Starting SDL...");
    ASSERT_GE(i, 0);
    EXPECT_EQ(l[i + 1], "Ok.");
    EXPECT_EQ(l[i - 2].rfind("Using SDL linked version: ", 0), 0u);
    EXPECT_EQ(l[i - 1].rfind("Using SDL compiled version: ", 0), 0u);
    // Construction order.
    int last = i;
    // Each search starts at the last line found, so a line logged too early counts as missing. The
    // position moves on only after a hit, which keeps one missing line from failing the ones after
    // it.
    for (const char* line : {"ErrorManager(): Starting...", "TimeKeeper(): Starting...", "TimeKeeper(): Started.",
                             "FileManager(): Starting...", "ResourceManager(): Starting...", "QelInput(): Starting...",
                             "QelAudio(): Starting...", "QelAudio(): Started.", "Qel(): Started."}) {
        int at = find(l, line, last);
        EXPECT_GT(at, last) << line;
        if (at > last)
            last = at;
    }
    // The numbered shutdown.
    int s = find(l, "~Qel(): Initiating shutdown...");
    ASSERT_GT(s, 0);
    // The steps must appear in rising order, because s moves to each step found and the next
    // search begins there.
    for (int step = 1; step <= 14; ++step) {
        int at = find(l, "~Qel(): " + std::to_string(step) + "...", s);
        EXPECT_GT(at, s) << step;
        if (at > s)
            s = at;
    }
    EXPECT_EQ(l.back(), "~Qel(): Done. Clean exit.");
    EXPECT_EQ(find(l, "~Qel(): Objects still allocated (memory leaks?):"), -1); // the debug lock is on

    // The engine configuration was written with every engine key.
    MemoryIniFile cfg(configPath());
    // None of these keys was in a file before. The shutdown adds them with their defaults, and
    // fractions are written with eight decimals.
    EXPECT_EQ(cfg.getString("Qel", "warning"),
              "Do NOT modify this file unless you are explicitly instructed to do so!");
    EXPECT_EQ(cfg.getString("Qel", "debugLevel"), "0");
    EXPECT_EQ(cfg.getString("Qel", "debugCode"), "1");
    EXPECT_EQ(cfg.getString("Qel", "frameRate"), "0.01500000");
    EXPECT_EQ(cfg.getString("Qel", "maxFrameDuration"), "0.05000000");
    EXPECT_EQ(cfg.getString("Qel", "defaultLanguage"), "-1");
    EXPECT_EQ(cfg.getString("Qel", "bTickWhilePaused"), "No");
    EXPECT_TRUE(cfg.hasKey("QelInput", "bTrackMouse"));
}

// With code 1 the lock is on and a stored debugLevel of 3 is read as 0. With code 61907 the lock
// is off and the 3 stands.
TEST_F(QelTest, ReadsStoredKeysAndTheDebugLock) {
    struct Case {
        int debugCode, debugLevel;
        bool lock;
        int expectedLevel;
    } cases[] = {{1, 3, true, 0}, {61907, 3, false, 3}};
    for (const Case& c : cases) {
        // The file is written again for each case because the shutdown of the previous round saved
        // defaultLanguage=1 into it.
        u3test::writeFile(configPath(), "[Qel]\nframeRate=0.02\ndebugLevel=" + std::to_string(c.debugLevel) +
                                            "\ndebugCode=" + std::to_string(c.debugCode) +
                                            "\ndefaultLanguage=4\nbTickWhilePaused=Yes\n");
        new Qel();
        EXPECT_EQ(qel->bDebugLock, c.lock);
        EXPECT_EQ(qel->debugLevel, c.expectedLevel);
        EXPECT_DOUBLE_EQ(qel->frameLimiter.period, 0.02);
        EXPECT_TRUE(qel->bTickWhilePaused);
        qel->defaultLanguage = 1;
        delete qel;
        MemoryIniFile cfg(configPath());
        EXPECT_EQ(cfg.getString("Qel", "defaultLanguage"), "1"); // written back at shutdown
        // The text is compared, not the number: a rewritten value would read 0.02000000, as the
        // defaults do.
        EXPECT_EQ(cfg.getString("Qel", "frameRate"), "0.02"); // a stored value stays as it was
        // The list of objects still allocated gets its heading only when the lock is off, so
        // finding it must be the opposite of c.lock.
        EXPECT_EQ(find(log(), "~Qel(): Objects still allocated (memory leaks?):") >= 0, !c.lock);
    }
}

// In the log, mode 3 is MODE_OK and mode 2 is MODE_INACTIVE. A frame that changes the mode returns
// early and is not counted, so frameCounter tells which frames ran in full.
TEST_F(QelTest, FocusLossWalksTheModesAndDiscardsThePause) {
    new Qel();
    qel->frame(nullptr);
    EXPECT_EQ(qel->frameCounter, 1);
    double before = qel->timeKeeper->getTime();

    qel->bHasFocus = false;
    qel->frame(nullptr); // goes inactive and returns
    EXPECT_EQ(qel->qelMode, MODE_INACTIVE);
    EXPECT_EQ(qel->frameCounter, 1);
    // Forgets the sleeps of the frames before, so that the list holds just the two inactive ones.
    clock.clearSleeps();
    qel->frame(nullptr); // inactive: sleeps half a second, ticks nothing
    qel->frame(nullptr);
    EXPECT_EQ(clock.sleeps(), (std::vector<uint32_t>{500, 500}));
    EXPECT_EQ(qel->frameCounter, 1);
    // Together with the two half-second sleeps, this minute makes the 61.000 seconds of discarded
    // time expected in the log: 0.5 + 0.5 + 60.
    clock.advance(60000);

    qel->bHasFocus = true;
    qel->frame(nullptr); // back to running, returns
    EXPECT_EQ(qel->qelMode, MODE_OK);
    EXPECT_EQ(qel->frameCounter, 1);
    EXPECT_NEAR(qel->timeKeeper->getTime(), before, 1e-9); // the pause left game time alone
    qel->frame(nullptr);
    EXPECT_EQ(qel->frameCounter, 2);

    delete qel; // flushes the log
    auto l = log();
    int a = find(l, "changeQELmode(): Changing mode from 3 to 2.");
    ASSERT_GE(a, 0);
    // The request is logged directly before the change. Only its beginning is compared, since the
    // time follows it.
    EXPECT_EQ(l[a - 1].rfind("changeQELmode(): Change request from 3 to 2 (t=", 0), 0u);
    int d = a;
    while (d < static_cast<int>(l.size()) && l[d].rfind("onQELmodeChange(): Starting to discard time at ", 0) != 0)
        ++d;
    EXPECT_LT(d, static_cast<int>(l.size()));
    int b = find(l, "changeQELmode(): Changing mode from 2 to 3.", a);
    EXPECT_GT(b, a);
    EXPECT_GE(find(l, "onQELmodeChange(): Discarded time is now 61.000.", b), 0);
    EXPECT_GE(find(l, "changeQELmode(): Mode change complete.", b), 0);
}

// One frame serves the request and goes down two steps, from 3 to 2 and from 2 to 1. The way back
// up takes one frame for each step.
TEST_F(QelTest, PresentationRestartStepsThroughEveryMode) {
    new Qel();
    qel->frame(nullptr);
    qel->bRestartPresentation = true;
    qel->frame(nullptr);
    EXPECT_FALSE(qel->bRestartPresentation);
    EXPECT_EQ(qel->qelMode, MODE_RESTORE_PRESENTATION);
    qel->frame(nullptr); // the presentation is back: inactive
    EXPECT_EQ(qel->qelMode, MODE_INACTIVE);
    qel->frame(nullptr); // focused: running again
    EXPECT_EQ(qel->qelMode, MODE_OK);
    delete qel;
    auto l = log();
    int a = find(l, "changeQELmode(): Changing mode from 3 to 2.");
    EXPECT_GT(find(l, "changeQELmode(): Changing mode from 2 to 1.", a), a);
}

TEST_F(QelTest, RestartRequestedWhileInactiveWaitsForTheRunningMode) {
    // With this key an unfocused frame does all its work and is counted, where by default it would
    // only sleep. That makes it possible to see that even a full frame leaves the request alone
    // until the mode is MODE_OK again.
    u3test::writeFile(configPath(), "[Qel]\nbTickWhilePaused=Yes\n");
    new Qel();
    qel->bHasFocus = false;
    qel->frame(nullptr);
    ASSERT_EQ(qel->qelMode, MODE_INACTIVE);
    int frames = qel->frameCounter;
    qel->bRestartPresentation = true;
    qel->frame(nullptr); // runs in full while unfocused; the request stays
    EXPECT_EQ(qel->frameCounter, frames + 1);
    EXPECT_TRUE(qel->bRestartPresentation);
    EXPECT_EQ(qel->qelMode, MODE_INACTIVE);
    qel->bHasFocus = true;
    qel->frame(nullptr); // back to running
    qel->frame(nullptr); // served at the end of this frame
    EXPECT_FALSE(qel->bRestartPresentation);
    EXPECT_EQ(qel->qelMode, MODE_RESTORE_PRESENTATION);
}

// The flag is set by hand to stand for a shutdown under way. The request must leave the mode as it
// was and log that it was ignored, and the real shutdown must still work afterwards.
TEST_F(QelTest, ModeChangesStopWhileClosing) {
    new Qel();
    qel->bClosing = true;
    qel->changeQELmode(MODE_INACTIVE);
    EXPECT_EQ(qel->qelMode, MODE_OK);
    delete qel;
    EXPECT_GE(find(log(), "changeQELmode(): Shutdown in progress -- ignoring."), 0);
}

TEST_F(QelTest, FrameStatisticsAndDelta) {
    new Qel();
    qel->frame(nullptr);
    // The first frame: work takes no simulated time, so the rate is the guarded maximum.
    EXPECT_DOUBLE_EQ(qel->workFrameRate, 1.0 / 0.00001);
    // In double arithmetic 1.0 / 0.00001 comes out just below 100000, and the history keeps whole
    // numbers with the fraction cut off, hence 99999.
    EXPECT_EQ(qel->frameRateHistory[1], 99999);
    EXPECT_DOUBLE_EQ(qel->forcedFrameRate, qel->workFrameRate);
    qel->frame(nullptr);
    // The band runs from 0.0129 to 0.0151, so a delta of 13, 14 or 15 ms passes while 12 or 16
    // does not. The limiter's period is 15 ms.
    EXPECT_NEAR(qel->getFrameDelta(), 0.014, 0.0011); // paced by the limiter
    EXPECT_DOUBLE_EQ(qel->getFrameTime(), qel->frameLimiter.lastFrameTime);
    // A tick counter that wrapped would give a negative delta.
    qel->frameLimiter.previousFrameTime = qel->frameLimiter.lastFrameTime + 10.0;
    // The previous frame now lies ten seconds after the last one. The difference of -10 must be
    // returned as 0, so that game time does not run backwards.
    EXPECT_EQ(qel->getFrameDelta(), 0.0);
}

// The delta starts at 1.02 - 1.0 = 0.02. F10 takes a tenth of it (0.002) and F11 five times as
// much (0.1). The code 61907 is needed because the lock switches both keys off.
TEST_F(QelTest, DebugKeysScaleTheDelta) {
    u3test::writeFile(configPath(), "[Qel]\ndebugCode=61907\n");
    new Qel();
    qel->frameLimiter.previousFrameTime = 1.0;
    qel->frameLimiter.lastFrameTime = 1.02;
    EXPECT_NEAR(qel->getFrameDelta(), 0.02, 1e-12);
    // Held keys of the input subsystem: F11 speeds up, F10 slows down, F11 wins.
    qel->input->keys[key::DIK_F10] = 1;
    EXPECT_NEAR(qel->getFrameDelta(), 0.002, 1e-12);
    // F10 is still held here. If both factors applied, the result would be 0.01 instead of 0.1.
    qel->input->keys[key::DIK_F11] = 1;
    EXPECT_NEAR(qel->getFrameDelta(), 0.1, 1e-12);
    // Both keys stay down, so the return to 0.02 comes from the lock alone.
    qel->bDebugLock = true;
    EXPECT_NEAR(qel->getFrameDelta(), 0.02, 1e-12);
}

// Every number of the engine configuration and of the static configuration is range-checked
// where its subsystem reads it: out of range, the default stands, with a warning naming the key,
// and the engine configuration is saved with the default. With frameRate=1e9 the frame limiter
// once slept 2^31 ms a frame.
TEST_F(QelTest, OutOfRangeNumbersInTheConfigurationGiveTheDefaults) {
    // The values fail in different ways: too large, negative, zero, not a number, and too big for
    // a signed 32-bit integer, such as 2147483648, which is one above its maximum.
    u3test::writeFile(configPath(),
                      "[Qel]\nframeRate=1e9\nmaxFrameDuration=-1\ndebugLevel=-5\n"
                      "debugCode=99999999999\ndefaultLanguage=1000\n\n"
                      "[QelInput]\njoystickDeadZone=7\nrepeatRate=0\nrepeatDelay=nan\n\n"
                      "[QelGraphics]\nfovWidth=0\nfovHeight=-600\nscreenWidth=4\nscreenHeight=2147483648\n\n"
                      "[QelAudio]\nfrequency=-1\nmixBufferDuration=1e9\n");
    // Replaces the file from SetUp. Every key is still present, since a missing static key ends
    // the program while a number out of range only falls back.
    u3test::writeFile(app.workPath() + "/BramboXmasdemo.cfg.static",
                      "[Language]\nbMultilanguage=Yes\nsingleLanguage=500\n\n[Edition]\nbHoliday=Yes\n\n"
                      "[Graphics]\nditherDepth=-12\n\n[Input]\nhardwareMouseScaling=1e300\n");
    new Qel();
    EXPECT_DOUBLE_EQ(qel->frameLimiter.period, 0.015);
    EXPECT_DOUBLE_EQ(qel->maxFrameDuration, 0.05);
    EXPECT_EQ(qel->defaultLanguage, -1);
    EXPECT_DOUBLE_EQ(qel->input->joystickDeadZone, 0.2);
    EXPECT_DOUBLE_EQ(qel->input->repeatRate, 0.1);
    EXPECT_DOUBLE_EQ(qel->input->repeatDelay, 0.25);
    EXPECT_EQ(qel->graphics->fovWidth, 800);
    EXPECT_EQ(qel->graphics->fovHeight, 600);
    EXPECT_EQ(qel->audio->frequency, 22050);
    EXPECT_EQ(qel->singleLanguage, 0);
    EXPECT_EQ(qel->ditherDepth, 0);
    EXPECT_DOUBLE_EQ(qel->hardwareMouseScaling, 1.0);
    for (int i = 0; i < 3; ++i)
        qel->frame(nullptr);
    ASSERT_FALSE(clock.sleeps().empty());
    // A period of 0.015 seconds allows a sleep of 15 ms at most. Had frameRate=1e9 been accepted,
    // the sleeps would be far longer.
    for (uint32_t ms : clock.sleeps())
        EXPECT_LE(ms, 15u);
    delete qel;

    std::vector<std::string> l = log();
    const std::pair<const char*, const char*> keys[] = {
        {"Qel", "frameRate"},         {"Qel", "maxFrameDuration"},       {"Qel", "debugLevel"},
        {"Qel", "debugCode"},         {"Qel", "defaultLanguage"},        {"QelInput", "joystickDeadZone"},
        {"QelInput", "repeatRate"},   {"QelInput", "repeatDelay"},       {"QelGraphics", "fovWidth"},
        {"QelGraphics", "fovHeight"}, {"QelGraphics", "screenWidth"},    {"QelGraphics", "screenHeight"},
        {"QelAudio", "frequency"},    {"QelAudio", "mixBufferDuration"}, {"Language", "singleLanguage"},
        {"Graphics", "ditherDepth"},  {"Input", "hardwareMouseScaling"}};
    for (auto [section, key] : keys) {
        // The warning names the value before the key, so each line is tested for its fixed
        // beginning and for this phrase. Section and key are matched together.
        std::string quoted = std::string("of key '") + key + "' in section '" + section + "'";
        bool warned = false;
        for (const std::string& line : l)
            warned =
                warned || (line.rfind("MemoryIniFile(): WARNING: ", 0) == 0 && line.find(quoted) != std::string::npos);
        EXPECT_TRUE(warned) << key;
    }
    EXPECT_GE(find(l, "MemoryIniFile(): WARNING: Value '1e9' of key 'frameRate' in section 'Qel' is outside 0..1; "
                      "using 0.015."),
              0);
    // Unlike a valid stored value, which keeps its text, a refused one is replaced in the file by
    // the default.
    MemoryIniFile cfg(configPath());
    EXPECT_EQ(cfg.getString("Qel", "frameRate"), "0.01500000");
    EXPECT_EQ(cfg.getString("QelInput", "repeatDelay"), "0.25000000");
    EXPECT_EQ(cfg.getString("QelGraphics", "fovWidth"), "800");
}

// Something at the configuration's path that cannot be read as a file (here a folder, the one
// such thing a test run with every permission can make) is refused like a damaged player file:
// it moves aside to the first free name, the log says why and where, and the defaults go into a
// new file at shutdown instead of being taken for a missing file's.
TEST_F(QelTest, AConfigurationThatCannotBeReadMovesAsideAndANewOneIsWritten) {
    // The first round leaves its folder under the name ending in 1, so the second must find that
    // name taken and use 2.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const std::string kept = "BramboXmasdemo.cfg.refused-" + std::to_string(n);
        // In the second round this path holds the file saved by the first shutdown, and it must go
        // before a folder can be made there.
        std::filesystem::remove(configPath());
        std::filesystem::create_directories(configPath() + "/inside");
        new Qel();
        EXPECT_EQ(qel->configRefusal.reason, "it is a folder, not a file");
        EXPECT_EQ(qel->configRefusal.keptAs, kept);
        EXPECT_FALSE(qel->configRefusal.bInPlace);
        delete qel;
        EXPECT_GE(find(log(), "Qel(): WARNING: Refused '" + configPath() +
                                  "': it is a folder, not a file. It is kept as '" + kept + "'."),
                  0);
        // The subfolder shows that the folder was moved with its contents, not deleted and made
        // anew.
        EXPECT_TRUE(std::filesystem::is_directory(app.dataPath() + "/1.11/" + kept + "/inside"));
        MemoryIniFile written(configPath());
        EXPECT_TRUE(written.getReadRefusal().empty());
        EXPECT_EQ(written.getString("Qel", "frameRate"), "0.01500000");
    }
    // A configuration that reads is taken as it is and refuses nothing.
    new Qel();
    // This start reads the file that the second round saved at shutdown.
    EXPECT_FALSE(qel->configRefusal.refused());
}

using QelDeathTest = QelTest;

TEST_F(QelDeathTest, MissingStaticConfigurationIsFatalWithACrashLog) {
    std::remove((app.workPath() + "/BramboXmasdemo.cfg.static").c_str());
    u3test::writeFile(configPath(), "[Qel]\nframeRate=0.02000000\n\n");
    EXPECT_FATAL(
        { new Qel(); },
        "\\*\\*\\* ERROR \\*\\*\\* Error: File '\\./BramboXmasdemo\\.cfg\\.static' does not exist\\.\n Function: "
        "[A-Za-z]+\\(\\)\n File: .*\n Line: [0-9]+\n");
    std::string crash = u3test::readFile(app.dataPath() + "/1.11/crash.BramboXmasdemo.log");
    auto l = u3test::logLines(crash);
    // The error ends in five lines: the message, the function, the file, the line and the forced
    // exit. The message is therefore fifth from the end.
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[l.size() - 5], "error(): Error: File './BramboXmasdemo.cfg.static' does not exist.");
    EXPECT_EQ(l.back(), "error(): Forced exit.");
    // The crash log must equal the working log byte for byte.
    EXPECT_EQ(crash, u3test::readFile(app.workPath() + "/BramboXmasdemo.log"));
    // Only a normal shutdown saves the configuration.
    EXPECT_EQ(u3test::readFile(configPath()), "[Qel]\nframeRate=0.02000000\n\n");
}

// The section exists but lacks singleLanguage. The static configuration has no default for a
// missing key, unlike the player's.
TEST_F(QelDeathTest, MissingStaticKeyIsFatal) {
    u3test::writeFile(app.workPath() + "/BramboXmasdemo.cfg.static", "[Language]\nbMultilanguage=No\n");
    EXPECT_FATAL({ new Qel(); },
                 "Error: Key 'singleLanguage' could not be found in section 'Language'.\n Function: getString\\(\\)");
}

// SDL picks its video driver from this environment variable when video starts, so it has to be set
// before the engine is created. The crash log must be written even at this early point.
TEST_F(QelDeathTest, VideoThatCannotStartIsFatalBeforeTheErrorManagerExists) {
    EXPECT_FATAL(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            new Qel();
        },
        "\\*\\*\\* ERROR \\*\\*\\* Error: .*\n Statement: SDL_Init\\(SDL_INIT_VIDEO\\)==0\n Function: Qel\\(\\)\n");
    auto l = u3test::logLines(u3test::readFile(app.dataPath() + "/1.11/crash.BramboXmasdemo.log"));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), "error(): Forced exit.");
}

namespace {
// Deriving from QelBase is enough for the engine to reach the object on a mode change. Each call
// is kept as a pair of old and new mode.
struct ModeRecorder : QelBase {
    std::vector<std::pair<int, int>> steps;
    void onQELmodeChange(int from, int to) override { steps.push_back({from, to}); }
};
} // namespace

TEST_F(QelTest, ModeStepsReachLiveObjectsAndLeaksAreListed) {
    u3test::writeFile(configPath(), "[Qel]\ndebugCode=61907\n");
    new Qel();
    ModeRecorder live, inactive, pending;
    inactive.globalLink.inactive = 1;
    pending.globalLink.pendingDelete = 1;
    // A jump from 3 to 1 is delivered as two single steps. Objects marked inactive or awaiting
    // deletion get neither.
    qel->changeQELmode(MODE_RESTORE_PRESENTATION);
    EXPECT_EQ(live.steps, (std::vector<std::pair<int, int>>{{3, 2}, {2, 1}}));
    EXPECT_TRUE(inactive.steps.empty());
    EXPECT_TRUE(pending.steps.empty());
    // Stays allocated across the shutdown on purpose, and is freed only after the log has been
    // checked.
    auto* leaked = new QelBase();
    delete qel;
    auto l = log();
    int header = find(l, "~Qel(): Objects still allocated (memory leaks?):");
    ASSERT_GE(header, 0);
    // The three recorders (one live) and the leaked object: only the live ones are listed.
    EXPECT_EQ(l[header + 1], "~Qel(): QelBase");
    // ModeRecorder is listed under the name of its base, so the live recorder and the leaked
    // object look alike. The closing line right after them proves that there are just two entries.
    EXPECT_EQ(l[header + 2], "~Qel(): QelBase");
    EXPECT_EQ(l[header + 3], "~Qel(): Done. Clean exit.");
    delete leaked;
}

// Uses no fixture, because registering and finding the classes needs no running engine.
TEST(EngineClasses, SingletonsAreRegisteredWithoutParentOrFactory) {
    registerEngineClasses();
    for (const char* name :
         {"Qel", "Logger", "ErrorManager", "TimeKeeper", "FileManager", "ResourceManager", "QelInput"}) {
        RuntimeClass* c = RuntimeClassManager::getInstance()->findByName(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->id, RuntimeClass::hashName(name));
        EXPECT_EQ(c->parent, nullptr);
        EXPECT_EQ(c->factory, nullptr);
    }
}

// The language table is the last subsystem the engine creates; choosing the language names the
// input's keys.
TEST_F(QelTest, LanguageTableJoinsLastAndNamesTheKeys) {
    new Qel();
    ASSERT_NE(qel->language, nullptr);
    // -1 means that no language is chosen. The static singleLanguage=2 does not choose one at the
    // start, so the key names are still empty.
    EXPECT_EQ(qel->language->currentLanguage, -1);
    EXPECT_EQ(qel->input->keyNames[1], "");
    qel->language->setCurrentLanguage(0);
    EXPECT_EQ(qel->input->keyNames[0], "");
    EXPECT_EQ(qel->input->keyNames[1], "ESC");
    // A key without a name of its own gets UNKNOWN- and its number, while key 0 stays empty.
    EXPECT_EQ(qel->input->keyNames[84], "UNKNOWN-84");
    EXPECT_STREQ(qelText(Language::GO), "GO!");
    delete qel;
    auto l = log();
    int network = find(l, "QelNetwork(): Starting...");
    int starting = find(l, "Language(): Starting...");
    int started = find(l, "Language(): Started.");
    ASSERT_GE(network, 0);
    EXPECT_GT(starting, network);
    EXPECT_GT(started, starting);
    EXPECT_GT(find(l, "Qel(): Started.", started), started);
}

TEST_F(QelTest, NetworkSubsystemAndTheTransportsTexts) {
    new Qel();
    ASSERT_NE(qel->network, nullptr);
    EXPECT_EQ(theNetwork(), qel->network);
    EXPECT_TRUE(qel->network->bEmulateLocalhost);
    // Before a language is chosen the transport keeps its own English text.
    EXPECT_EQ(NetHost::getText("ERRORSERVERISFULL", "fallback"), "fallback");
    qel->language->setCurrentLanguage(0);
    EXPECT_EQ(NetHost::getText("ERRORSERVERISFULL", "fallback"), "Server is full.");
    EXPECT_EQ(NetHost::getText("ERRORINCOMPATIBLEGAME", "fallback"), "Incompatible game.");
    EXPECT_EQ(NetHost::getText("NOSUCHTEXT", "fallback"), "fallback");
    delete qel;
    // The lookup must also work without an engine, and then falls back as it did before a language
    // was chosen.
    EXPECT_EQ(NetHost::getText("ERRORSERVERISFULL", "fallback"), "fallback");
    // The key is searched together with its section heading, so it must be the first line of that
    // section.
    EXPECT_NE(u3test::readFile(configPath()).find("[QelNetwork]\nbEmulateLocalhost=Yes\n"), std::string::npos);
}

TEST_F(QelTest, RoleStateTextsComeFromTheLanguageTable) {
    new Qel();
    NetRole role("BramboXmasdemo", 1.11, "Player", 0, true);
    NetRole::setCurrent(nullptr);
    EXPECT_EQ(role.getStateText(), ""); // no language chosen yet
    qel->language->setCurrentLanguage(0);
    const struct {
        int state;
        Language::StringsEnum id;
    } cases[] = {{ROLE_RUNNING, Language::QUITUNKNOWN},
                 {ROLE_USERQUIT, Language::QUITUSERQUIT},
                 {ROLE_DISCONNECTED, Language::QUITDISCONNECTED},
                 {ROLE_GAMEOVER, Language::QUITGAMEOVER},
                 {ROLE_PLAYBACKFINISHED, Language::QUITPLAYBACKFINISHED},
                 {ROLE_LEVELFINISHED, Language::QUITUNKNOWN},
                 {ROLE_RESTART, Language::QUITUNKNOWN},
                 {ROLE_EMERGENCY, Language::QUITEMERGENCY}};
    // The running, level-finished and restart states share the text for an unknown reason. The
    // second check keeps a pair of empty strings from passing as equal.
    for (const auto& c : cases) {
        role.roleState = c.state;
        EXPECT_EQ(role.getStateText(), qelText(c.id)) << c.state;
        EXPECT_FALSE(role.getStateText().empty());
    }
}

// The main thread waits in a loop without end, so the process can end only through the failed
// assertion on the other thread. If that stopped just its own thread, the test would hang.
TEST_F(QelDeathTest, FatalErrorOnAnotherThreadOnlyLogsAndEnds) {
    EXPECT_FATAL(
        {
            new Qel();
            std::thread audio([] { QEL_ASSERT(4096 <= 2048); });
            audio.join();
            for (;;)
                pause();
        },
        "Error: Assertion failed.\n Statement: 4096 <= 2048\n");
    auto l = u3test::logLines(u3test::readFile(app.dataPath() + "/1.11/crash.BramboXmasdemo.log"));
    ASSERT_GE(l.size(), 6u);
    // An assertion also reports its statement, so the message is sixth from the end here, not
    // fifth.
    EXPECT_EQ(l[l.size() - 6], "error(): Error: Assertion failed.");
    EXPECT_EQ(l.back(), "error(): Forced exit.");
}
