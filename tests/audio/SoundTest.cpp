/*
 * Checks sounds, channel handles and music streams by looking at the mixer channels they create.
 * The fixture builds a paused audio device and generates two Ogg files; tests then move a fake
 * clock to control play intervals and mix frames by hand to move playback, so neither depends on
 * real time. A muted variant runs the same objects without a mixer, and play probes are tested
 * both through sounds and on their own. Channel ids rise with each channel made, which lets tests
 * find the latest one or notice that it was removed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FatalPath.h"
#include "OggFixture.h"
#include "FakeClock.h"
#include "TestSupport.h"
#include "audio/AudioFault.h"
#include "audio/Mixer.h"
#include "audio/MixerChannel.h"
#include "audio/MixerOGGstatic.h"
#include "audio/MixerOGGstream.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "audio/SoundProbe.h"
#include "audio/SoundStream.h"
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "object/RuntimeClass.h"

namespace {

// A running device on the dummy driver, paused so that the tests mix by hand; sounds come from
// files written into a temporary folder.
class Sounds : public ::testing::Test {
protected:
    // The mute setting has to be in the config before the audio object is built, since that is
    // when it is read. The tone lasts 4410 frames, 0.2 s at 22050 Hz, and the music 50000 frames,
    // about 2.27 s; tests count on these lengths when they seek or mix past an end.
    void SetUp() override {
        config = std::make_unique<MemoryIniFile>(dir.file("test.cfg"));
        config->setBool("QelAudio", "bMute", muted());
        audio = std::make_unique<QelAudio>(config.get());
        audio->onQELmodeChange(MODE_OK, MODE_INACTIVE);
        files = std::make_unique<FileManager>(false);
        u3test::writeFile(dir.file("tone.ogg"), oggfixture::toneFile(1, 22050, 4410));
        u3test::writeFile(dir.file("music.ogg"), oggfixture::toneFile(2, 22050, 50000, 220.0));
    }
    // Sounds and streams are locals of the test bodies, so they are already gone here and could
    // still reach the mixer when they removed their channels. Clearing the fault keeps one test's
    // failure from showing up in the next.
    void TearDown() override {
        files.reset();
        audio.reset();
        SDL_Quit();
        AudioFault::clear();
    }
    // Called from SetUp rather than a constructor, so the override of a derived fixture takes
    // effect.
    virtual bool muted() const { return false; }
    std::unique_ptr<Sound> sound(bool loop = false, int maxPlaybacks = 2) {
        return std::make_unique<Sound>(dir.file("tone.ogg"), loop, maxPlaybacks);
    }
    // Null when muted, so the helpers that go through it are only for unmuted tests.
    Mixer* mixer() { return audio->mixer; }
    // The channel made last.
    MixerChannel* newest() { return mixer()->findChannel(mixer()->nextId - 1); }
    // Mixes as the device would, in callbacks of at most one device buffer.
    void mixFrames(int frames) {
        // With 2048-frame buffers, 5000 frames are mixed as 2048, 2048 and 904. A frame takes 4
        // bytes: two channels of 16 bits.
        for (int done = 0; done < frames; done += mixer()->spec.samples) {
            std::vector<uint8_t> device(size_t(std::min<int>(frames - done, mixer()->spec.samples)) * 4);
            mixer()->mix(device.data(), int(device.size()));
        }
        // A fault inside the mix is only recorded, so it has to be asked for here or it would pass
        // unnoticed.
        ASSERT_FALSE(AudioFault::pending());
    }

    u3test::FakeClock clock{10000}; // game time 10 s, moved by the tests
    u3test::TempDir dir;
    std::unique_ptr<MemoryIniFile> config;
    std::unique_ptr<QelAudio> audio;
    std::unique_ptr<FileManager> files;
};

// The device is built muted and has no mixer, so sounds and streams in these tests get no source
// and no channel.
class MutedSounds : public Sounds {
    bool muted() const override { return true; }
};

} // namespace

TEST(Sound, NoteRatios) {
    // The comparisons are exact, so this works in double, inverts once at the end for negative
    // notes and rounds to float last. Another order could differ in the last bit.
    auto power = [](int n) {
        double p = 1.0;
        for (int i = 0; i < std::abs(n); i++)
            p *= 1.0595;
        return float(n >= 0 ? p : 1.0 / p);
    };
    EXPECT_EQ(Sound::noteRatio(0), 1.0f);
    EXPECT_EQ(Sound::noteRatio(1), 1.0595f);
    EXPECT_EQ(Sound::noteRatio(-1), float(0.9438414346389805));
    EXPECT_EQ(Sound::noteRatio(12), power(12));
    // Twelve steps of 1.0595 come to slightly more than an octave, not exactly 2.
    EXPECT_NEAR(Sound::noteRatio(12), 2.00084f, 1e-5);
    EXPECT_EQ(Sound::noteRatio(-12), power(-12));
    EXPECT_NEAR(Sound::noteRatio(-12), 0.49979f, 1e-5);
}

TEST_F(Sounds, PitchesAndNotes) {
    auto s = sound();
    EXPECT_EQ(s->source->rate, 22050);
    struct {
        float pitch;
        // A pitch of 100 is still a ratio, giving 100 * 22050 = 2205000 Hz, while 100.5 is already
        // taken as a frequency in Hz. Negative values end at 0.
        float frequency;
    } cases[] = {{1.0f, 22050.0f}, {0.5f, 11025.0f}, {100.0f, 2205000.0f}, {100.5f, 100.5f}, {-1.0f, 0.0f}};
    // The clock stands still during these plays, yet each one starts: a new sound imposes no
    // waiting time until minInterval is set.
    for (auto& c : cases) {
        s->play(c.pitch);
        ASSERT_NE(newest(), nullptr);
        EXPECT_EQ(newest()->frequency, c.frequency) << c.pitch;
        EXPECT_TRUE(newest()->bPlaying);
        EXPECT_FALSE(newest()->bMusic);
    }
    s->playNote(12);
    EXPECT_EQ(newest()->frequency, Sound::noteRatio(12) * 22050.0f);

    // The random ratio: 16 bits of rand() within the range, 1 added.
    for (auto range : {std::pair{0.0f, 0.0f}, {-0.5f, -0.5f}, {0.0f, 0.5f}}) {
        s->pitchMin = range.first;
        s->pitchMax = range.second;
        // Seeding twice with the same value lets the test draw the number that playRandomPitch
        // will draw next. No other rand() call may come between the second srand and the play.
        srand(42);
        float r = float((rand() & 0xFFFF) * (1.0 / 65536.0));
        // r lies in [0, 1), so a range of 0 to 0.5 gives ratios from 1 up to just under 1.5, and
        // -0.5 to -0.5 always gives 0.5.
        float ratio = range.first + r * (range.second - range.first) + 1.0f;
        srand(42);
        s->playRandomPitch();
        EXPECT_EQ(newest()->frequency, ratio * 22050.0f) << range.first << ".." << range.second;
    }
    // Equal ends take the chance out of the pitch: 0.5 * 22050 = 11025 Hz. An x of 400 is the
    // right edge, hence the full pan of 1000.
    s->pitchMin = s->pitchMax = -0.5f;
    s->playAtX(400.0f);
    EXPECT_EQ(newest()->frequency, 11025.0f);
    EXPECT_EQ(newest()->pan, 1000.0f);
}

TEST_F(Sounds, MinimumIntervalAndSimultaneousCopies) {
    auto s = sound(false, 2);
    s->minInterval = 0.025;
    s->play(1.0f);
    int first = mixer()->nextId - 1;
    EXPECT_TRUE(mixer()->isPlaying(first));
    EXPECT_EQ(s->lastPlayTime, 10.0);
    // One millisecond short of the interval. The refused play still uses up a channel id, which is
    // why looking up the latest id finds nothing, and it leaves lastPlayTime alone so that the
    // wait is not prolonged.
    clock.setSeconds(10.0 + 0.024);
    s->play(1.0f);
    EXPECT_EQ(mixer()->findChannel(mixer()->nextId - 1), nullptr); // refused and removed
    EXPECT_EQ(s->lastPlayTime, 10.0);
    // Uses the sum of the two fields rather than 10.025, so the time is exactly the limit without
    // rounding differences; reaching the limit is enough to play.
    clock.setSeconds(s->lastPlayTime + s->minInterval);
    s->play(1.0f);
    EXPECT_TRUE(mixer()->isPlaying(mixer()->nextId - 1));
    EXPECT_EQ(s->lastPlayTime, clock.seconds());
    EXPECT_TRUE(mixer()->isPlaying(first)); // two copies at once

    // With one copy allowed, a new play cuts the old one off, even when the interval then
    // refuses the new one.
    auto one = sound(false, 1);
    one->minInterval = 1.0;
    one->play(1.0f);
    int playing = mixer()->nextId - 1;
    EXPECT_TRUE(mixer()->isPlaying(playing));
    // Half of the one-second interval: too early for the new play, but the old copy is stopped all
    // the same, so nothing is left playing.
    clock.advanceSeconds(0.5);
    one->play(1.0f);
    EXPECT_FALSE(mixer()->isPlaying(playing));
    EXPECT_FALSE(mixer()->isPlaying(mixer()->nextId - 1));
}

TEST_F(Sounds, ChannelHandle) {
    auto s = sound(true, 4);
    {
        // The handle reserves a channel at once but does not start it, so it can be set up before
        // play.
        SoundChannel c(s.get());
        EXPECT_GE(c.channelId, 0);
        EXPECT_FALSE(c.isPlaying());
        struct {
            float value;
            float frequency;
        } freqs[] = {{100.0f, 2205000.0f}, {100.5f, 100.5f}, {-2.0f, 0.0f}};
        for (auto& f : freqs) {
            c.setFrequency(f.value, 0.0);
            EXPECT_EQ(mixer()->findChannel(c.channelId)->frequency, f.frequency);
        }
        struct {
            float x;
            float pan;
        } pans[] = {{-400, -1000}, {0, 0}, {400, 1000}, {-1000, -1000}, {1000, 1000}, {200, 500}};
        for (auto& p : pans) {
            c.setPanFromX(p.x);
            EXPECT_EQ(mixer()->findChannel(c.channelId)->pan, p.pan) << p.x;
        }
        c.setVolume(0.5f, 0.0);
        c.setPan(-0.5f, 0.0);
        // Half of the 4410-frame tone is frame 2205. The cursor counts interleaved stereo samples
        // even for a mono file, so it stands at 4410.
        c.setPosition(0.5f);
        MixerChannel* m = mixer()->findChannel(c.channelId);
        EXPECT_EQ(m->volume, 500.0f);
        EXPECT_EQ(m->pan, -500.0f);
        EXPECT_EQ(m->playCursor, 4410);
        c.play();
        EXPECT_TRUE(c.isPlaying());
    }
    // Dropped while playing: it plays on.
    int dropped = mixer()->nextId - 1;
    EXPECT_TRUE(mixer()->isPlaying(dropped));
    mixFrames(1000);
    EXPECT_TRUE(mixer()->isPlaying(dropped));

    SoundChannel twice(s.get());
    s->minInterval = 0.1;
    // Moves past the interval counted from the earlier play, so that the first play below is
    // accepted and only the second is refused.
    clock.advanceSeconds(1.0);
    twice.play();
    EXPECT_TRUE(twice.isPlaying());
    twice.play(); // within the interval: the started channel goes
    EXPECT_FALSE(twice.isPlaying());
    EXPECT_EQ(mixer()->findChannel(twice.channelId), nullptr);
    twice.stop();
    twice.setVolume(1.0f, 0.0); // through a stale id: nothing
    EXPECT_FATAL(SoundChannel channel(nullptr), "Statement: pSound!=NULL\n Function: SoundChannel");
}

// File and device both run at 22050 Hz, so each mixed frame uses up one frame of the track. The
// frame counts below can therefore be held directly against its length of 50000.
TEST_F(Sounds, MusicStream) {
    SoundStream stream(dir.file("music.ogg"), false);
    ASSERT_NE(stream.source, nullptr);
    stream.start();
    int id = stream.channelId;
    stream.start();
    EXPECT_EQ(stream.channelId, id);
    EXPECT_EQ(mixer()->getChannelCount(), 1);
    oggfixture::Decoded ref = oggfixture::reference(u3test::readFile(dir.file("music.ogg")));
    // Cursor 0 alone would not prove a restart, because the buffer is refilled during playback and
    // could hold a later part. Its contents are therefore compared with the start of the reference
    // decode as well.
    auto atTheBeginning = [&] {
        MixerChannel* c = mixer()->findChannel(stream.channelId);
        return c && c->playCursor == 0 && c->playMax > 0 &&
               std::equal(stream.source->buffer, stream.source->buffer + c->playMax, ref.stereo.begin());
    };
    EXPECT_TRUE(atTheBeginning());
    mixFrames(5000);
    EXPECT_FALSE(atTheBeginning());
    stream.stop();
    EXPECT_FALSE(stream.isPlaying());
    stream.start(); // from the beginning
    EXPECT_TRUE(atTheBeginning());

    // A fade to 0 that has not ended yet: start changes nothing; once it ended, start plays
    // the track from its beginning again.
    stream.setVolume(0.0f, 1000 / 22050.0 + 1e-9);
    int fading = stream.channelId;
    mixFrames(500);
    stream.start();
    EXPECT_EQ(stream.channelId, fading);
    mixFrames(600);
    EXPECT_FALSE(stream.isPlaying());
    // The finished channel no longer plays but is only deleted by this update. The start that
    // follows must therefore make a new channel with a higher id.
    audio->update(); // purge
    EXPECT_EQ(mixer()->getChannelCount(), 0);
    stream.start();
    EXPECT_GT(stream.channelId, fading);
    EXPECT_TRUE(atTheBeginning());

    // A track that does not loop ends by itself; the device's update deletes its channel.
    mixFrames(49000);
    EXPECT_TRUE(stream.isPlaying());
    mixFrames(2000);
    EXPECT_FALSE(stream.isPlaying());
}

TEST_F(Sounds, StreamDestructionStopsItsChannels) {
    auto stream = std::make_unique<SoundStream>(dir.file("music.ogg"), true);
    stream->start();
    EXPECT_EQ(mixer()->getChannelCount(), 1);
    stream.reset();
    EXPECT_EQ(mixer()->getChannelCount(), 0);
    // Mixing once more shows that no channel is left reading from the destroyed stream.
    mixFrames(1024);
}

// A sound deleted while it plays (a resource freed at shutdown with a click still sounding) must
// take its channels with it: the device's thread would otherwise mix from the freed sound.
TEST_F(Sounds, SoundDestructionStopsItsChannels) {
    // Looping keeps both copies from ending by themselves, and the limit of 4 keeps the second
    // play from cutting off the first. Only the destruction can then bring the count to 0.
    auto s = sound(true, 4);
    s->play(1.0f);
    s->play(0.5f);
    EXPECT_EQ(mixer()->getChannelCount(), 2);
    s.reset();
    EXPECT_EQ(mixer()->getChannelCount(), 0);
    mixFrames(1024);
}

TEST_F(MutedSounds, NothingReachesAMixer) {
    auto s = sound();
    EXPECT_EQ(s->source, nullptr);
    s->play(1.0f);
    s->playRandomPitch();
    s->playNote(3);
    s->playAtX(0.0f);
    // The clock reads 10 s, so a value of 0 shows that muted plays are not recorded as played and
    // cannot hold back a later one.
    EXPECT_EQ(s->lastPlayTime, 0.0);
    SoundChannel c(s.get());
    // With no channel behind it the id stays -1, and the calls below must accept that without
    // effect.
    EXPECT_EQ(c.channelId, -1);
    c.play();
    c.setFrequency(1.0f, 0.0);
    c.setPanFromX(10.0f);
    EXPECT_FALSE(c.isPlaying());
    SoundStream stream(dir.file("music.ogg"), true);
    EXPECT_GT(stream.file.size, 0); // the file is read all the same
    EXPECT_EQ(stream.source, nullptr);
    stream.start();
    EXPECT_EQ(stream.channelId, -1);
    EXPECT_FALSE(stream.isPlaying());
}

// Records the plays a probe sees, under the probe's name.
struct NamedProbe : SoundProbe {
    NamedProbe(const char* name, std::vector<std::string>* seen) : name(name), seen(seen) {}
    // to_string writes six decimals, so a probe named c that sees ratio 1 records "c1.000000".
    void played(Sound*, float ratio) override { seen->push_back(name + std::to_string(ratio)); }
    void playedAt(QelBase*, Sound*, float volume, float, bool forced) override {
        seen->push_back(name + (forced ? " forced " : " at ") + std::to_string(volume));
    }
    std::string name;
    // Borrowed from the test; it must outlive the probe, which writes to it on every report.
    std::vector<std::string>* seen;
};

TEST_F(MutedSounds, AProbeSeesEveryPlayWithItsRatioEvenWhileMuted) {
    auto s = sound();
    // Pins the random pitch to 1 - 0.5 = 0.5. That is the ratio expected from playRandomPitch and
    // also from playAtX, which uses the same range.
    s->pitchMin = s->pitchMax = -0.5f;
    std::vector<std::string> seen;
    {
        NamedProbe probe("", &seen);
        s->play(2.0f);
        s->playRandomPitch();
        s->playNote(0);
        s->playAtX(0.0f);
    }
    // The probe has gone out of scope, so this play must not appear in the list.
    s->play(3.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"2.000000", "0.500000", "1.000000", "0.500000"}));
}

TEST(SoundProbe, EveryLivingProbeSeesThePlaysNewestFirstWhateverOrderTheyEndIn) {
    std::vector<std::string> seen;
    // Null is enough here: the reports only hand the pointer on, and these probes never look at
    // it.
    Sound* sound = nullptr;
    auto a = std::make_unique<NamedProbe>("a", &seen);
    auto b = std::make_unique<NamedProbe>("b", &seen);
    auto c = std::make_unique<NamedProbe>("c", &seen);
    SoundProbe::reportPlay(sound, 1.0f);
    SoundProbe::reportPlayAt(nullptr, sound, 0.5f, 0.0f, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"c1.000000", "b1.000000", "a1.000000", "c forced 0.500000",
                                              "b forced 0.500000", "a forced 0.500000"}));
    // The middle one, then the oldest, then the newest.
    for (auto* gone : {&b, &a, &c}) {
        // Removing b leaves c and a, removing a leaves c, and removing c leaves none. That covers
        // unlinking from the middle, from the end and the last one remaining.
        gone->reset();
        seen.clear();
        SoundProbe::reportPlayAt(nullptr, sound, 0.25f, 0.0f, false);
        std::vector<std::string> expected;
        // Walks from newest to oldest, the order in which reports arrive, and skips probes already
        // reset. In the last round nothing is expected at all.
        for (auto* left : {&c, &b, &a})
            if (*left)
                expected.push_back((*left)->name + " at 0.250000");
        EXPECT_EQ(seen, expected);
    }
    // A probe made after the others have gone is the only one.
    NamedProbe d("d", &seen);
    seen.clear();
    SoundProbe::reportPlay(sound, 2.0f);
    EXPECT_EQ(seen, std::vector<std::string>{"d2.000000"});
}

// The descriptor id is the hash of the class name, so renaming a class changes its id too.
TEST(AudioClasses, Descriptors) {
    EXPECT_EQ(Sound::classDescriptor()->name, "Sound");
    EXPECT_EQ(Sound::classDescriptor()->parent, QelBase::classDescriptor());
    EXPECT_EQ(Sound::classDescriptor()->factory, nullptr);
    EXPECT_EQ(SoundChannel::classDescriptor()->name, "SoundChannel");
    EXPECT_EQ(SoundChannel::classDescriptor()->id, RuntimeClass::hashName("SoundChannel"));
    EXPECT_EQ(SoundChannel::classDescriptor()->factory, nullptr);
    EXPECT_EQ(QelAudio::classDescriptor()->name, "QelAudio");
    EXPECT_EQ(QelAudio::classDescriptor()->id, RuntimeClass::hashName("QelAudio"));
    EXPECT_EQ(QelAudio::classDescriptor()->parent, nullptr);
    EXPECT_EQ(QelAudio::classDescriptor()->factory, nullptr);
}

TEST_F(Sounds, ChannelsAreChildrenOfTheMixer) {
    auto s = sound(true, 4);
    SoundStream stream(dir.file("music.ogg"), true);
    s->play(1.0f);
    stream.start();
    // One channel comes from the sound and one from the stream. The stream started last, so
    // newest() below is the music channel.
    EXPECT_EQ(mixer()->count(), 2);
    MixerChannel* c = newest();
    // The cast turns the mixer pointer into its link base, the type in which the parent is
    // compared.
    EXPECT_EQ(c->parent, static_cast<BasicLink*>(mixer()));
    EXPECT_EQ(c->mixer(), mixer());
    // Engine classes without a descriptor of their own answer with QelBase's.
    EXPECT_EQ(c->getRuntimeClass(), QelBase::classDescriptor());
    EXPECT_EQ(mixer()->getRuntimeClass(), QelBase::classDescriptor());
    EXPECT_EQ(stream.source->getRuntimeClass(), QelBase::classDescriptor());
    EXPECT_EQ(stream.getRuntimeClass(), QelBase::classDescriptor());
    EXPECT_EQ(s->getRuntimeClass(), Sound::classDescriptor());
    // Stop-all deletes every child.
    audio->stopAll();
    EXPECT_EQ(mixer()->count(), 0);
}
