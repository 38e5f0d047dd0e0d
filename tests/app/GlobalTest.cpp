// The application object's part in the player's data: it loads the two player files when it
// is made and writes them when it goes, pushes the options into the engine, and formats the
// numbers of the score screens.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <SDL.h>

#include "FakeClock.h"
#include "PlayerFileFixture.h"
#include "BareGlobal.h"
#include "app/Global.h"
#include "audio/Mixer.h"
#include "audio/QelAudio.h"
#include "engine/Config.h"
#include "engine/MemoryIniFile.h"
#include "language/Language.h"
#include "render/NullGraphics.h"
#include "render/QelGraphics.h"

namespace {

using GlobalPlayerData = PlayerFileTest;

// The inner scope ends the first object, whose destructor does the writing. The second object is
// made afterwards, so its values come back through the files and not through memory.
TEST_F(GlobalPlayerData, FilesAreReadAtTheStartAndWrittenAtTheEnd) {
    {
        u3test::BareGlobal global;
        EXPECT_EQ(global.profileData.countProfiles(), 0);
        EXPECT_EQ(global.hst.detail, 1);
        global.hst.detail = 0;
        // The arguments are name, points, level, time, rating and whether to sign the entry. The
        // level is also the table index, so the rating 400 is looked up in highScores[2] after
        // reloading.
        global.hst.insertHighScore("Ann", 10, 2, 30, 400, true);
        global.profileData.addProfile("Ann");
        EXPECT_FALSE(fileExists(path(Config::getHSTname())));
        EXPECT_FALSE(fileExists(path(Config::getPROname())));
    }
    EXPECT_TRUE(fileExists(path(Config::getHSTname())));
    EXPECT_TRUE(fileExists(path(Config::getPROname())));
    u3test::BareGlobal again;
    EXPECT_EQ(again.hst.detail, 0);
    EXPECT_EQ(again.hst.highScores[2].rating, 400);
    EXPECT_EQ(again.profileData.countProfiles(), 1);
    EXPECT_STREQ(again.profileData.getProfileName(0), "Ann");
}

class ApplySettings : public PlayerFileTest {
protected:
    ApplySettings() {
        config = std::make_unique<MemoryIniFile>(appData.workPath() + "/test.cfg");
        engine->graphics = new NullGraphics();
        engine->audio = new QelAudio(config.get());
    }
    // This body runs before the members are destroyed, so the audio object goes while the ini file
    // it was given still exists, and before SDL_Quit() shuts SDL down. Clearing the pointer keeps
    // later teardown from meeting a deleted object.
    ~ApplySettings() override {
        delete engine->audio;
        engine->audio = nullptr;
        SDL_Quit();
    }
    u3test::FakeClock clock;
    std::unique_ptr<MemoryIniFile> config;
};

TEST_F(ApplySettings, OptionsReachTheEngine) {
    ASSERT_NE(engine->audio->mixer, nullptr) << "the audio device did not start";
    // The fields down to brokenAlphaOp are inputs; width, height, period, frequency and
    // detailEffects are what the engine must show after applySettings().
    struct Case {
        int32_t videoMode, maximumFps, soundQuality, soundVolume, musicVolume, detail;
        uint8_t fullScreen, bilinear, vSync;
        bool brokenAlphaOp;
        int width, height;
        double period;
        int32_t frequency;
        bool detailEffects;
    };
    // The period is one second divided by the frame cap: 125 gives 0.008 and 25 gives 0.04. The
    // detail effects need detail 1 and a working alpha operation, so the second row expects false
    // although its detail is 1.
    const Case cases[] = {
        {3, 125, 2, 24, 12, 1, 0, 1, 0, false, 1024, 768, 0.008, 44100, true},
        {0, 25, 0, 0, 6, 1, 1, 0, 1, true, 320, 240, 0.04, 11025, false},
        {1, 100, 1, 12, 24, 0, 0, 0, 0, false, 640, 480, 0.01, 22050, false},
        {2, 60, 1, 6, 0, 1, 1, 1, 1, false, 800, 600, 1.0 / 60, 22050, true},
    };
    // One object serves every row, so each row sets all the options it depends on; a setting that
    // fails to reach the engine shows up as the previous row's value.
    u3test::BareGlobal global;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videoMode);
        global.hst.videoMode = c.videoMode;
        global.hst.maximumFps = c.maximumFps;
        global.hst.soundQuality = c.soundQuality;
        global.hst.soundVolume = c.soundVolume;
        global.hst.musicVolume = c.musicVolume;
        global.hst.detail = c.detail;
        global.hst.bFullScreen = c.fullScreen;
        global.hst.bBilinearFilter = c.bilinear;
        global.hst.bVSync = c.vSync;
        engine->graphics->bBrokenAlphaOp = c.brokenAlphaOp;
        global.applySettings();
        EXPECT_EQ(engine->graphics->screenWidth, c.width);
        EXPECT_EQ(engine->graphics->screenHeight, c.height);
        EXPECT_EQ(engine->graphics->bFullScreen, c.fullScreen != 0);
        EXPECT_EQ(engine->graphics->bBilinearFilter, c.bilinear != 0);
        EXPECT_EQ(engine->graphics->bUseVSync, c.vSync != 0);
        EXPECT_EQ(engine->graphics->bTextShadows, c.detailEffects);
        EXPECT_DOUBLE_EQ(engine->frameLimiter.period, c.period);
        EXPECT_EQ(engine->audio->frequency, c.frequency);
        // Volumes run from 0 to 24 and the mixer takes a fraction: 12 becomes 0.5 and 24 becomes
        // 1.
        EXPECT_FLOAT_EQ(engine->audio->mixer->soundVolume, float(c.soundVolume / 24.0));
        EXPECT_FLOAT_EQ(engine->audio->mixer->musicVolume, float(c.musicVolume / 24.0));
    }
}

TEST(GlobalFormatters, ExamplesOfTheScoreScreens) {
    u3test::ScopedQel engine;
    engine->language = new Language();
    engine->language->setCurrentLanguage(0);
    // The last digit is the decimal. For -5 the whole part is 0, so the sign has to be kept
    // separately, and INT32_MIN has no positive int32_t counterpart to format.
    const struct {
        int32_t perMille;
        const char* text;
    } percents[] = {{1000, "100.0%"}, {875, "87.5%"}, {0, "0.0%"},        {5, "0.5%"},
                    {-5, "-0.5%"},    {-15, "-1.5%"}, {-1000, "-100.0%"}, {INT32_MIN, "-214748364.8%"}};
    for (const auto& c : percents)
        EXPECT_EQ(Global::formatPercent(c.perMille), c.text) << c.perMille;

    // Fractions are cut, not rounded, so 59.99 stays at 00:59, and minutes run past 59 without
    // hours. A time of 1e12 is held at INT32_MAX seconds: 2147483647 is 35791394 minutes and 7
    // seconds. Less than a whole second below zero shows no sign, and NaN counts as zero.
    const struct {
        double seconds;
        const char* text;
    } times[] = {{75.9, "01:15"}, {3600, "60:00"},   {59.99, "00:59"}, {754, "12:34"},        {0, "00:00"},
                 {-5, "-00:05"},  {-65.5, "-01:05"}, {-0.5, "00:00"},  {1e12, "35791394:07"}, {NAN, "00:00"}};
    for (const auto& c : times)
        EXPECT_EQ(Global::formatTime(c.seconds), c.text) << c.seconds;

    // Groups of three are counted from the right and the sign is no digit, so -123456 must not
    // become "-,123,456".
    const struct {
        int32_t value;
        const char* text;
    } numbers[] = {{1000, "1,000"}, {999, "999"},      {123456, "123,456"},   {1234567, "1,234,567"},      {0, "0"},
                   {-123, "-123"},  {-1234, "-1,234"}, {-123456, "-123,456"}, {INT32_MAX, "2,147,483,647"}};
    for (const auto& c : numbers)
        EXPECT_EQ(Global::formatNumber(c.value), c.text) << c.value;
}

} // namespace
