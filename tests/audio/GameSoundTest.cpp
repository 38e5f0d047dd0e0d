// The game's own sounds from its archive, played through the device's callback: the bytes
// the device hands to SDL, buffer by buffer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "AudioTestSupport.h"
#include "OggFixture.h"
#include "TestSupport.h"
#include "audio/AudioFault.h"
#include "audio/Mixer.h"
#include "audio/MixerOGGstatic.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/DataStream.h"
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"

namespace {

// Plays sounds from the game's archive through a QelAudio device and checks the 16-bit samples its
// callback delivers. Each test runs on a device set to the sounds' own rate, and CallbackPump
// calls the callback on the test's thread, so output can be compared with the decoded source
// without timing effects. Effects are checked for peak and length, music sample by sample against
// a separate decode.
class GameSounds : public ::testing::Test {
protected:
    void SetUp() override {
        files = std::make_unique<FileManager>();
        files->useWad(UString(U3_GAME_DIR) + "/BramboXmasdemo.dat");
        config = std::make_unique<MemoryIniFile>(dir.file("test.cfg"));
        // The rate of the sounds under test, which their tests assert; at equal rates one source
        // frame gives one output frame.
        config->setInt("QelAudio", "frequency", 22050);
        config->setDouble("QelAudio", "mixBufferDuration", 0.02);
        startDevice();
    }
    // A fresh device whose callback the test runs itself.
    void startDevice() {
        stopDevice();
        audio = std::make_unique<QelAudio>(config.get());
        // Needs the finished device: the pump keeps a plain pointer to it and closes SDL's side,
        // after which only pull() runs the callback.
        pump = std::make_unique<CallbackPump>(audio.get());
    }
    void stopDevice() {
        if (!audio)
            return;
        // Goes before the device it points to.
        pump.reset();
        audio.reset();
        SDL_Quit();
    }
    void TearDown() override {
        stopDevice();
        files.reset();
        AudioFault::clear();
    }

    std::string archived(const UString& path) {
        int32_t size = 0;
        std::unique_ptr<DataStream> stream(files->open(path, &size));
        std::string bytes(size_t(size), '\0');
        stream->read(bytes.data(), size);
        return bytes;
    }

    // Declared first and so destroyed last: the folder outlives config, whose path lies in it.
    u3test::TempDir dir;
    std::unique_ptr<FileManager> files;
    std::unique_ptr<MemoryIniFile> config;
    std::unique_ptr<QelAudio> audio;
    std::unique_ptr<CallbackPump> pump;
};

} // namespace

TEST_F(GameSounds, EffectsSoundAtTheirLevelAndLength) {
    for (const char* name : {"./sfx/pop.ogg", "./sfx/clickXP.ogg", "./sfx/waterSplashSmall.ogg"}) {
        SCOPED_TRACE(name);
        startDevice();
        Sound sound(name, false, 1);
        ASSERT_EQ(sound.source->rate, 22050);
        sound.play(1.0f);
        // Sound::play is not asked for an id; on a fresh device the newest one belongs to this
        // sound.
        int id = audio->mixer->nextId - 1;
        // The whole sound and a buffer after it.
        std::vector<int16_t> out;
        // Four bytes make a stereo frame. With 4410 frames and, say, 2048-byte buffers this gives
        // 8 + 4 = 12 pulls, so a sound that never ends fails the assertion below and does not hang
        // the loop.
        const int limit = sound.source->totalSamples * 4 / pump->bufferBytes() + 4;
        for (int b = 0; b < limit && audio->mixer->isPlaying(id); b++) {
            std::vector<int16_t> next = pump->pull(1);
            out.insert(out.end(), next.begin(), next.end());
        }
        ASSERT_FALSE(audio->mixer->isPlaying(id));
        std::vector<int16_t> after = pump->pull(1);
        out.insert(out.end(), after.begin(), after.end());
        audio->update();

        // Stays at out.size() if everything is silent, which the assertion after the loop catches.
        size_t first = out.size(), last = 0;
        int peak = 0;
        for (size_t i = 0; i < out.size(); i++) {
            if (out[i] != 0) {
                first = std::min(first, i);
                last = i;
            }
            peak = std::max(peak, std::abs(int(out[i])));
        }
        ASSERT_LT(first, out.size());
        float sourcePeak = 0.0f;
        for (int i = 0; i < sound.source->bufferFill; i++)
            sourcePeak = std::max(sourcePeak, std::fabs(sound.source->buffer[i]));
        // Played at the device's rate and full volume: the sound's own peak at the 16-bit scale,
        // over the sound's length.
        EXPECT_NEAR(peak, int(std::min(1.0f, sourcePeak) * 32760.0), 1);
        EXPECT_GT(sourcePeak, 0.2f);
        // Indices count single samples, two to a frame: from 10 to 109 is 99 / 2 + 1 = 50 frames.
        int frames = int((last - first) / 2) + 1;
        EXPECT_LE(frames, sound.source->totalSamples);
        // Leaves a tenth for source samples at either end that come out as zero.
        EXPECT_GE(frames, sound.source->totalSamples * 9 / 10);
    }
}

TEST_F(GameSounds, MusicPlaysContinuouslyAcrossRefills) {
    SoundStream music("./sfx/music/game1.ogg", true);
    oggfixture::Decoded ref = oggfixture::reference(archived("./sfx/music/game1.ogg"));
    ASSERT_EQ(ref.rate, 22050);
    ASSERT_GT(ref.stereo.size(), size_t(2 * 22050 * 60)); // a minute or more
    audio->setMusic(&music);
    // Three seconds of output: hundreds of decoded blocks, refilled as the device asks.
    std::vector<int16_t> out = pump->pull(3 * 22050 * 4 / pump->bufferBytes() + 2);
    // The device outlives the local `music`, so it has to let go of it here.
    audio->stopMusic();

    // Skips the silence before the music. Lining up this way needs a reference whose first value
    // is not zero at 16 bits.
    size_t start = 0;
    while (start < out.size() && out[start] == 0)
        start++;
    ASSERT_LT(start + 3 * 22050 * 2, out.size());
    // An odd start would compare left samples with right ones.
    ASSERT_EQ(start % 2, 0u);
    size_t mismatches = 0;
    for (size_t i = 0; i < size_t(3 * 22050 * 2); i++) {
        float s = std::min(1.0f, std::max(-1.0f, ref.stereo[i]));
        // The expected conversion truncates: 0.5 becomes 16380. With no tolerance, a sample lost
        // or repeated at a refill shifts the rest and shows up as many mismatches.
        if (out[start + i] != int16_t(int(double(s) * 32760.0)))
            mismatches++;
    }
    EXPECT_EQ(mismatches, 0u);
}
