// The audio device as the engine starts, runs and stops it: its log, its configuration keys,
// pausing with the engine's mode and the sample rate kept for the next start.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "NeedsDisplay.h"
#include "OggFixture.h"
#include "TestSupport.h"
#include "audio/Mixer.h"
#include "audio/MixerOGGstatic.h"
#include "audio/QelAudio.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"

namespace {

class EngineAudio : public ::testing::Test, u3test::NeedsDisplay {
protected:
    void SetUp() override {
        u3test::writeStaticConfig(app.workPath());
        std::filesystem::create_directories(app.dataPath() + "/1.11");
    }
    void TearDown() override { delete qel; }
    std::string configPath() const { return app.dataPath() + "/1.11/BramboXmasdemo.cfg"; }
    // The log's lines without their time prefixes.
    std::vector<std::string> log() const {
        std::vector<std::string> out;
        std::istringstream in(u3test::readFile(app.workPath() + "/BramboXmasdemo.log"));
        for (std::string l; std::getline(in, l);)
            out.push_back(l.substr(l.find('\t') + 1));
        return out;
    }
    // The lines from the first one equal to `from` on, `count` of them.
    std::vector<std::string> logFrom(const std::string& from, size_t count) const {
        std::vector<std::string> l = log();
        for (size_t i = 0; i < l.size(); i++)
            if (l[i] == from)
                return std::vector<std::string>(l.begin() + long(i), l.begin() + long(std::min(l.size(), i + count)));
        return {};
    }
    u3test::ScopedAppData app;
};

} // namespace

TEST_F(EngineAudio, StartsPausesAndKeepsTheRate) {
    new Qel();
    ASSERT_NE(qel->audio, nullptr);
    ASSERT_NE(qel->audio->mixer, nullptr);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    qel->changeQELmode(MODE_INACTIVE);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    qel->changeQELmode(MODE_OK);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    // A source logs its rate and layout.
    std::string bytes = oggfixture::toneFile(2, 44100, 1000);
    { MixerOGGstatic source(bytes.data(), int32_t(bytes.size()), "x.ogg", false, 1); }

    // A rate chosen while running is written at shutdown and opens the device at the next start.
    qel->audio->frequency = 44100;
    delete qel;
    // The request, then what the device granted: the same but for the buffer size in bytes.
    auto spec = [](const char* title, int size) {
        return std::vector<std::string>{title,
                                        "dumpInfo(): \tfreq: 22050",
                                        "dumpInfo(): \tformat: AUDIO_S16LSB",
                                        "dumpInfo(): \tchannels 2",
                                        "dumpInfo(): \tsilence 0",
                                        "dumpInfo(): \tsamples 2048",
                                        "dumpInfo(): \tpadding 0",
                                        "dumpInfo(): \tsize " + std::to_string(size)};
    };
    std::vector<std::string> expected = {"QelAudio(): Starting..."};
    for (auto& part :
         {spec("QelAudio(): Desired audio spec:", 0), spec("QelAudio(): Obtained audio spec:", 8192),
          std::vector<std::string>{"Mixer(): Allocating mix buffer: 4096 samples", "QelAudio(): Started."}})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(logFrom("QelAudio(): Starting...", expected.size()), expected);
    EXPECT_EQ(logFrom("MixerOGG(): \t44100 Hz, stereo.", 1).size(), 1u);
    MemoryIniFile cfg(configPath());
    EXPECT_EQ(cfg.getString("QelAudio", "bMute"), "No");
    EXPECT_EQ(cfg.getString("QelAudio", "frequency"), "44100");
    EXPECT_EQ(cfg.getString("QelAudio", "mixBufferDuration"), "0.10000000");

    new Qel();
    EXPECT_EQ(qel->audio->mixer->spec.freq, 44100);
    EXPECT_EQ(qel->audio->mixer->spec.samples, 4352);
}

TEST_F(EngineAudio, Muted) {
    u3test::writeFile(configPath(), "[QelAudio]\nbMute=Yes\n");
    new Qel();
    ASSERT_NE(qel->audio, nullptr);
    EXPECT_TRUE(qel->audio->bMute);
    EXPECT_EQ(qel->audio->mixer, nullptr);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);
    qel->changeQELmode(MODE_INACTIVE);
    qel->changeQELmode(MODE_OK);
    delete qel;
    std::vector<std::string> expected = {"QelAudio(): Starting...", "QelAudio(): Sound has been muted.",
                                         "QelAudio(): Started."};
    EXPECT_EQ(logFrom("QelAudio(): Starting...", 3), expected);
}
