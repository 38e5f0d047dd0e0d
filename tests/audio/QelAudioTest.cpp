#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "AudioTestSupport.h"
#include "FatalPath.h"
#include "OggFixture.h"
#include "TestSupport.h"
#include "audio/AudioFault.h"
#include "audio/Mixer.h"
#include "audio/MixerChannel.h"
#include "audio/MixerOGGstatic.h"
#include "audio/QelAudio.h"
#include "audio/SoundStream.h"
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"

namespace {

// Waits for something the audio thread does; gives up after a generous bound so that a broken
// device fails the test instead of hanging it.
template <class F>
bool eventually(F condition) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
        SDL_Delay(1);
    }
    return true;
}

class AudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* d = getenv("SDL_AUDIODRIVER"))
            oldDriver = d;
        config = std::make_unique<MemoryIniFile>(dir.file("test.cfg"));
    }
    void TearDown() override {
        audio.reset();
        SDL_Quit();
        if (oldDriver.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
        AudioFault::clear();
    }
    void start() { audio = std::make_unique<QelAudio>(config.get()); }
    void stop() {
        audio.reset();
        SDL_Quit();
    }

    u3test::TempDir dir;
    std::unique_ptr<MemoryIniFile> config;
    std::unique_ptr<QelAudio> audio;
    std::string oldDriver;
};

} // namespace

TEST(QelAudio, BufferFrames) {
    struct {
        int32_t frequency;
        double duration;
        int frames;
    } cases[] = {{11025, 0.1, 1024},
                 {22050, 0.1, 2048},
                 {44100, 0.1, 4352},
                 {22050, 0.05, 1024},
                 // Outside what SDL's field can carry: at least one block, at most what fits 16 bits.
                 {22050, 0.001, 256},
                 {22050, 0.0, 256},
                 {22050, -1.0, 256},
                 {0, 0.1, 256},
                 {44100, 2.0, 65280}};
    for (auto& c : cases)
        EXPECT_EQ(QelAudio::bufferFrames(c.frequency, c.duration), c.frames) << c.frequency << " " << c.duration;
}

TEST_F(AudioDevice, StartsWithDefaultsPausesAndResumes) {
    start();
    EXPECT_EQ(config->getString("QelAudio", "bMute"), "No");
    EXPECT_EQ(config->getInt("QelAudio", "frequency"), 22050);
    EXPECT_EQ(config->getDouble("QelAudio", "mixBufferDuration"), 0.1);
    ASSERT_NE(audio->mixer, nullptr);
    EXPECT_EQ(QelAudio::get(), audio.get());
    EXPECT_EQ(audio->mixer->spec.freq, 22050);
    EXPECT_EQ(audio->mixer->spec.samples, 2048);
    EXPECT_EQ(audio->mixer->mixBufferSize, 4096);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    struct {
        int from, to;
        SDL_audiostatus status;
    } steps[] = {
        {MODE_OK, MODE_INACTIVE, SDL_AUDIO_PAUSED},
        {MODE_INACTIVE, MODE_RESTORE_PRESENTATION, SDL_AUDIO_PAUSED},
        {MODE_RESTORE_PRESENTATION, MODE_INACTIVE, SDL_AUDIO_PAUSED},
        {MODE_INACTIVE, MODE_OK, SDL_AUDIO_PLAYING},
    };
    for (auto& s : steps) {
        audio->onQELmodeChange(s.from, s.to);
        EXPECT_EQ(SDL_GetAudioStatus(), s.status) << s.from << "->" << s.to;
    }
    audio->setSoundVolume(0.25f);
    audio->setMusicVolume(0.5f);
    EXPECT_EQ(audio->mixer->soundVolume, 0.25f);
    EXPECT_EQ(audio->mixer->musicVolume, 0.5f);
}

TEST_F(AudioDevice, DeletingTheDeviceClosesItBeforeTheMixerGoes) {
    // The device's callback is handed the audio object; a device left open after the object is
    // gone may call it once more (the callback thread can pass the pause check just before
    // the mixer is deleted) and mix through freed memory.
    start();
    ASSERT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    audio.reset();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);
}

TEST_F(AudioDevice, RateChosenWhileRunningOpensTheNextStart) {
    config->setInt("QelAudio", "frequency", 11025);
    config->setDouble("QelAudio", "mixBufferDuration", 0.05);
    start();
    EXPECT_EQ(audio->mixer->spec.freq, 11025);
    EXPECT_EQ(audio->mixer->spec.samples, 512); // 551.25 frames, rounded down to 256s
    audio->frequency = 44100;
    EXPECT_EQ(audio->mixer->spec.freq, 11025); // the running device keeps its rate
    stop();
    EXPECT_EQ(config->getInt("QelAudio", "frequency"), 44100);
    start();
    EXPECT_EQ(audio->mixer->spec.freq, 44100);
}

TEST_F(AudioDevice, Muted) {
    config->setBool("QelAudio", "bMute", true);
    start();
    EXPECT_TRUE(audio->bMute);
    EXPECT_EQ(audio->mixer, nullptr);
    EXPECT_TRUE(QelAudio::isMuted());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);
    audio->update();
    audio->stopAll();
    audio->setSoundVolume(0.5f);
    audio->setMusicVolume(0.5f);
    audio->onQELmodeChange(MODE_OK, MODE_INACTIVE);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);
}

TEST_F(AudioDevice, MusicSlot) {
    u3test::writeFile(dir.file("a.ogg"), oggfixture::toneFile(2, 22050, 40000));
    u3test::writeFile(dir.file("b.ogg"), oggfixture::toneFile(1, 11025, 20000));
    FileManager files(false);
    start();
    SoundStream a(dir.file("a.ogg"), true), b(dir.file("b.ogg"), true);
    Mixer* mixer = audio->mixer;

    audio->setMusic(&a);
    EXPECT_TRUE(a.isPlaying());
    int first = a.channelId;
    audio->setMusic(&a); // already current: not restarted
    EXPECT_EQ(a.channelId, first);
    a.start();
    EXPECT_EQ(a.channelId, first);
    EXPECT_TRUE(mixer->findChannel(first)->bMusic);

    audio->setMusic(&b); // the old one stops first
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_EQ(audio->currentMusic, &b);

    audio->fadeMusic(0.01f, 1.0);
    EXPECT_EQ(audio->currentMusic, &b);
    EXPECT_EQ(mixer->findChannel(b.channelId)->volumeFadeFrames, 22050);
    audio->fadeMusic(0.0f, 1.0); // forgotten at once, still fading
    EXPECT_EQ(audio->currentMusic, nullptr);
    EXPECT_TRUE(b.isPlaying());
    audio->fadeMusic(1.0f, 1.0); // nothing selected: nothing happens
    EXPECT_EQ(mixer->findChannel(b.channelId)->volumeStep < 0, true);
    // Starting while the fade runs changes nothing.
    int fading = b.channelId;
    b.start();
    EXPECT_EQ(b.channelId, fading);

    audio->setMusic(&a);
    audio->stopMusic();
    EXPECT_EQ(audio->currentMusic, nullptr);
    EXPECT_FALSE(a.isPlaying());
    audio->setMusic(&a);
    audio->setMusic(nullptr);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(audio->currentMusic, nullptr);

    audio->setMusic(&a);
    int before = a.channelId;
    audio->stopAll();
    EXPECT_EQ(mixer->getChannelCount(), 0);
    EXPECT_EQ(audio->currentMusic, nullptr);
    EXPECT_FALSE(b.isPlaying());
    audio->setMusic(&a); // from the beginning, on a new channel
    EXPECT_GT(a.channelId, before);
    EXPECT_EQ(mixer->findChannel(a.channelId)->playCursor, 0);
}

TEST_F(AudioDevice, MutedStreamsLoadButDoNothing) {
    u3test::writeFile(dir.file("a.ogg"), oggfixture::toneFile(2, 22050, 4000));
    FileManager files(false);
    config->setBool("QelAudio", "bMute", true);
    start();
    SoundStream a(dir.file("a.ogg"), true);
    EXPECT_GT(a.file.size, 0);
    EXPECT_EQ(a.source, nullptr);
    audio->setMusic(&a);
    EXPECT_EQ(audio->currentMusic, &a);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.channelId, -1);
    audio->fadeMusic(0.0f, 1.0);
    EXPECT_EQ(audio->currentMusic, nullptr);
}

using AudioDeviceDeathTest = AudioDevice;

TEST_F(AudioDeviceDeathTest, CallbackFaultIsReportedAtTheNextFrame) {
    EXPECT_FATAL(
        {
            start();
            CallbackPump pump(audio.get());
            std::string bytes = oggfixture::toneFile(2, 22050, 20000);
            MixerOGGstatic source(bytes.data(), int32_t(bytes.size()), "x.ogg", true, 1);
            int id = audio->mixer->play(&source, false);
            audio->mixer->start(id);
            audio->mixer->findChannel(id)->playCursor = 3;
            pump.pull(1);
            if (!AudioFault::pending())
                exit(3);
            audio->update();
        },
        "Error: Assertion failed.\n Statement: playCursor%2==0\n Function: mixChannel\\(\\)");
}

namespace {
int peakOf(const std::vector<int16_t>& s, size_t from, size_t count) {
    int p = 0;
    for (size_t i = from; i < from + count && i < s.size(); i++)
        p = std::max(p, std::abs(int(s[i])));
    return p;
}
} // namespace

// SDL's disk driver writes every buffer the callback fills into a file: the real output bytes.
TEST_F(AudioDevice, DiskDriverWritesWhatTheCallbackMixes) {
    std::string raw = dir.file("out.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    config->setInt("QelAudio", "frequency", 22050);
    config->setDouble("QelAudio", "mixBufferDuration", 0.02); // 256-frame buffers
    start();
    ASSERT_NE(audio->mixer, nullptr);
    const size_t buffer = audio->mixer->spec.size;
    auto bytesWritten = [&] {
        std::ifstream f(raw, std::ios::binary | std::ios::ate);
        return f ? size_t(f.tellg()) : size_t(0);
    };

    std::string bytes = oggfixture::toneFile(2, 22050, 22050, 440.0);
    MixerOGGstatic source(bytes.data(), int32_t(bytes.size()), "tone.ogg", true, 1);
    // Started between two callbacks: every buffer is wholly silent or wholly tone.
    SDL_LockAudio();
    size_t mark = bytesWritten();
    int id = audio->mixer->play(&source, false);
    audio->mixer->start(id);
    SDL_UnlockAudio();
    // The file lags behind the device by the output's own buffering (at most 16 KiB); past that,
    // at least eight buffers of the tone were played. Closing the device writes the rest.
    ASSERT_TRUE(eventually([&] { return bytesWritten() >= mark + 16384 + 8 * buffer; }));
    stop();

    std::string all = u3test::readFile(raw);
    std::vector<int16_t> out;
    for (size_t i = 0; i + 1 < all.size(); i += 2)
        out.push_back(int16_t(uint8_t(all[i]) | uint8_t(all[i + 1]) << 8));
    size_t first = 0;
    while (first < out.size() && out[first] == 0)
        first++;
    ASSERT_LT(first, out.size());
    const size_t perBuffer = buffer / 2;
    size_t onset = first / perBuffer * perBuffer;
    // Silence while nothing played, then the tone (amplitude 0.5: about 16380 at the 16-bit
    // scale) in every buffer.
    EXPECT_EQ(peakOf(out, 0, onset), 0);
    ASSERT_GE(out.size(), onset + 8 * perBuffer);
    for (size_t b = 0; b < 8; b++) {
        int loud = peakOf(out, onset + b * perBuffer, perBuffer);
        EXPECT_GT(loud, 12000) << "buffer " << b;
        EXPECT_LE(loud, 32760) << "buffer " << b;
    }

    // Muted: no device, nothing written.
    std::remove(raw.c_str());
    config->setBool("QelAudio", "bMute", true);
    start();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(bytesWritten(), 0u);
}

TEST_F(AudioDevice, CallbackOutputFollowsTheMasterVolume) {
    config->setDouble("QelAudio", "mixBufferDuration", 0.02);
    start();
    CallbackPump pump(audio.get());
    const size_t perBuffer = size_t(pump.bufferBytes()) / 2;
    EXPECT_EQ(peakOf(pump.pull(4), 0, 4 * perBuffer), 0);

    std::string bytes = oggfixture::toneFile(2, 22050, 22050, 440.0);
    MixerOGGstatic source(bytes.data(), int32_t(bytes.size()), "tone.ogg", true, 1);
    int id = audio->mixer->play(&source, false);
    audio->mixer->start(id);
    int loud = peakOf(pump.pull(4), 0, 4 * perBuffer);
    EXPECT_GT(loud, 12000);
    EXPECT_LE(loud, 32760);
    audio->setSoundVolume(0.0f);
    EXPECT_EQ(peakOf(pump.pull(4), 0, 4 * perBuffer), 0);
    audio->setSoundVolume(1.0f);
    EXPECT_GT(peakOf(pump.pull(4), 0, 4 * perBuffer), 12000);
    audio->mixer->stop(id);
}

// SDL's audio thread reads the pause flag before it takes the audio lock, so a callback can be
// on its way in while the device shuts down. Shutting down closes the device, which waits for
// that thread to end: nothing can run the callback on the destroyed device afterwards.
TEST_F(AudioDevice, ShutdownEndsTheCallbackThreadBeforeTheMixerGoes) {
    start();
    std::string bytes = oggfixture::toneFile(2, 22050, 22050, 440.0);
    MixerOGGstatic source(bytes.data(), int32_t(bytes.size()), "tone.ogg", true, 1);
    audio->mixer->start(audio->mixer->play(&source, false));
    audio.reset();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    SDL_PauseAudio(0); // whatever resumes the device later finds nothing to run
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);
}

TEST_F(AudioDeviceDeathTest, NoDeviceIsFatalUnlessMuted) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // SDL finds out at the opening that the driver does not exist.
    EXPECT_FATAL(
        start(),
        "Error: Assertion failed.\n Statement: SDL_OpenAudio\\(&desired,&obtained\\)==0\n Function: QelAudio\\(\\)");
    config->setBool("QelAudio", "bMute", true);
    start();
    EXPECT_EQ(audio->mixer, nullptr);
}
