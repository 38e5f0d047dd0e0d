#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "FatalPath.h"
#include "OggFixture.h"
#include "audio/AudioFault.h"
#include "audio/Mixer.h"
#include "audio/MixerChannel.h"
#include "audio/MixerOGGstatic.h"

namespace {

SDL_AudioSpec makeSpec(int freq, int samples, uint16_t format = AUDIO_S16LSB) {
    SDL_AudioSpec spec = {};
    spec.freq = freq;
    spec.format = format;
    spec.channels = 2;
    spec.samples = uint16_t(samples);
    spec.size = uint32_t(samples) * 2 * ((format & 0xFF) / 8);
    return spec;
}

// A decoded sound whose frames are known exactly: frame i is (i+1)/1024 on the left and its
// negative on the right.
struct Pattern {
    std::string bytes;
    std::unique_ptr<MixerOGGstatic> source;
    Pattern(int frames, int rate, bool loop, int maxPlaybacks = 8) {
        bytes = oggfixture::encode(1, rate, std::vector<float>(size_t(frames), 0.0f));
        source =
            std::make_unique<MixerOGGstatic>(bytes.data(), int32_t(bytes.size()), "pattern.ogg", loop, maxPlaybacks);
        for (int i = 0; i < frames; i++) {
            source->buffer[2 * i] = float(i + 1) / 1024.0f;
            source->buffer[2 * i + 1] = -float(i + 1) / 1024.0f;
        }
    }
    static float left(int frame) { return float(frame + 1) / 1024.0f; }
};

// Mixes `frames` output frames of one channel into a fresh buffer.
std::vector<float> mixFrames(MixerChannel* c, int frames) {
    std::vector<float> out(size_t(frames) * 2, 0.0f);
    c->mixChannel(out.data(), frames * 2);
    return out;
}

std::vector<float> lefts(const std::vector<float>& out) {
    std::vector<float> l;
    for (size_t i = 0; i < out.size(); i += 2)
        l.push_back(out[i]);
    return l;
}

std::vector<float> expectedLefts(std::initializer_list<int> frames) {
    std::vector<float> l;
    for (int f : frames)
        l.push_back(f < 0 ? 0.0f : Pattern::left(f));
    return l;
}

} // namespace

TEST(Mixer, Construction) {
    Mixer mixer(makeSpec(22050, 2048));
    EXPECT_EQ(mixer.mixBufferSize, 4096);
    EXPECT_EQ(mixer.bytesPerSample, 2u);
    EXPECT_EQ(mixer.secondsPerFrame, 1.0 / 22050);
    Mixer eight(makeSpec(11025, 1024, AUDIO_U8));
    EXPECT_EQ(eight.bytesPerSample, 1u);
    // A device that reports no frames per buffer divides nothing by zero.
    SDL_AudioSpec none = makeSpec(22050, 0);
    Mixer empty(none);
    EXPECT_EQ(empty.bytesPerSample, 2u);
    std::vector<uint8_t> device(64, 0xAB);
    AudioFault::clear();
    empty.mix(device.data(), 0);
    EXPECT_FALSE(AudioFault::pending());
}

TEST(Mixer, IdsEvictionStopAndPurge) {
    Mixer mixer(makeSpec(22050, 256));
    Pattern one(100, 22050, false, 1), three(100, 22050, false, 3), other(100, 22050, false, 3);
    int a = mixer.play(one.source.get(), false);
    EXPECT_EQ(a, 0);
    mixer.start(a);
    EXPECT_TRUE(mixer.isPlaying(a));
    int b = mixer.play(one.source.get(), false);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(mixer.isPlaying(a));
    EXPECT_EQ(mixer.findChannel(a), nullptr);
    EXPECT_NE(mixer.findChannel(b), nullptr);
    EXPECT_FALSE(mixer.isPlaying(b)); // made, not started

    int o = mixer.play(other.source.get(), false);
    int t[3];
    for (int& id : t)
        id = mixer.play(three.source.get(), false);
    EXPECT_EQ(mixer.getChannelCount(), 5);
    int fourth = mixer.play(three.source.get(), false);
    EXPECT_EQ(mixer.findChannel(t[0]), nullptr);
    for (int id : {t[1], t[2], fourth, o, b})
        EXPECT_NE(mixer.findChannel(id), nullptr) << id;
    EXPECT_EQ(fourth, 6);

    // A finished channel no longer counts and is invisible to every by-id operation.
    mixer.findChannel(t[1])->pendingDelete = 1;
    int fifth = mixer.play(three.source.get(), false);
    EXPECT_NE(mixer.findChannel(t[2]), nullptr);
    EXPECT_EQ(mixer.findChannel(t[1]), nullptr);
    EXPECT_EQ(mixer.getChannelCount(), 6);
    mixer.purge();
    EXPECT_EQ(mixer.getChannelCount(), 5);

    mixer.stop(o);
    EXPECT_EQ(mixer.findChannel(o), nullptr);
    mixer.findChannel(b)->pendingDelete = 1;
    mixer.stopSource(three.source.get());
    EXPECT_EQ(mixer.getChannelCount(), 0);
    EXPECT_EQ(mixer.play(one.source.get(), true), fifth + 1);

    // -1 and unknown ids do nothing.
    for (int id : {-1, 1000}) {
        mixer.start(id);
        mixer.stop(id);
        mixer.setVolume(id, 0.5f, 0.0);
        mixer.setPan(id, 0.5f, 0.0);
        mixer.setFrequency(id, 100.0f, 0.0);
        mixer.setPosition(id, 0.5f);
        EXPECT_FALSE(mixer.isPlaying(id));
        EXPECT_EQ(mixer.findChannel(id), nullptr);
    }
    EXPECT_EQ(mixer.getChannelCount(), 1);
}

TEST(Mixer, ValuesAndFades) {
    Mixer mixer(makeSpec(22050, 256));
    Pattern p(1000, 22050, true);
    int id = mixer.play(p.source.get(), false);
    MixerChannel* c = mixer.findChannel(id);
    EXPECT_EQ(c->frequency, 22050.0f);
    EXPECT_EQ(c->playCursor, 0);
    EXPECT_EQ(c->playMax, 2000);

    struct {
        float volume;
        float expected;
    } volumes[] = {{1.5f, 1000}, {-0.2f, 0}, {std::nanf(""), 0}, {INFINITY, 1000}, {0.25f, 250}};
    for (auto& v : volumes) {
        mixer.setVolume(id, v.volume, 0.0);
        EXPECT_EQ(c->volume, v.expected);
        EXPECT_EQ(c->volumeFadeFrames, 0);
    }
    mixer.setPan(id, 2.0f, 0.0);
    EXPECT_EQ(c->pan, 1000.0f);
    mixer.setPan(id, -3.0f, 0.0);
    EXPECT_EQ(c->pan, -1000.0f);
    mixer.setPan(id, std::nanf(""), 0.0);
    EXPECT_EQ(c->pan, 0.0f);
    mixer.setFrequency(id, -5.0f, 0.0);
    EXPECT_EQ(c->frequency, -5.0f);
    mixer.setFrequency(id, 1e6f, 0.0);
    EXPECT_EQ(c->frequency, 1e6f);

    mixer.setVolume(id, 1.0f, 1.0);
    EXPECT_EQ(c->volumeFadeFrames, 22050);
    EXPECT_EQ(c->volume, 250.0f);
    EXPECT_EQ(c->volumeStep, 750.0f / 22050.0f);
    mixer.setVolume(id, 0.5f, 0.00001);
    EXPECT_EQ(c->volume, 500.0f);
    EXPECT_EQ(c->volumeFadeFrames, 0);
    mixer.setPan(id, 0.5f, 0.5);
    EXPECT_EQ(c->panFadeFrames, 11025);
    mixer.setFrequency(id, 11025.0f, 2.0);
    EXPECT_EQ(c->frequencyFadeFrames, 44100);
    // A negative fade time changes the value at once.
    mixer.setPan(id, 0.0f, -1.0);
    EXPECT_EQ(c->pan, 0.0f);
    EXPECT_EQ(c->panFadeFrames, 0);

    struct {
        float fraction;
        int32_t max;
        int32_t cursor;
    } positions[] = {{0.5f, 1000, 500}, {0.5f, 998, 498},   {0.3333f, 2000, 666},
                     {-0.5f, 1000, 0},  {1.5f, 1000, 1000}, {1.0f, 998, 998}};
    for (auto& pos : positions) {
        c->playMax = pos.max;
        mixer.setPosition(id, pos.fraction);
        EXPECT_EQ(c->playCursor, pos.cursor) << pos.fraction << " of " << pos.max;
    }
}

TEST(Mixer, FormatConversion) {
    struct Case {
        uint16_t format;
        float sum;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {AUDIO_S8, 1.7f, {125}},
        {AUDIO_S8, -3.0f, {uint8_t(-125)}},
        {AUDIO_S8, 0.5f, {62}},
        {AUDIO_S8, -0.5f, {uint8_t(-62)}},
        {AUDIO_U8, 0.0f, {128}},
        {AUDIO_U8, 1.7f, {253}},
        {AUDIO_U8, -1.0f, {3}},
        {AUDIO_U8, -0.5f, {65}},
        {AUDIO_S16LSB, 1.7f, {0xF8, 0x7F}}, // 32760
        {AUDIO_S16LSB, -3.0f, {0x08, 0x80}}, // -32760
        {AUDIO_S16LSB, -0.25f, {0x02, 0xE0}}, // -8190
        {AUDIO_U16LSB, 0.0f, {0x00, 0x80}}, // 32768
        {AUDIO_U16LSB, 1.0f, {0xF8, 0xFF}}, // 65528
        {AUDIO_U16LSB, -1.0f, {0x08, 0x00}}, // 8
        {AUDIO_S16MSB, -1.0f, {0x83, 0xFF}},
        {AUDIO_S16MSB, 1.0f, {0x7D, 0x00}},
        {AUDIO_S16MSB, 0.0f, {0x00, 0x00}},
        {AUDIO_U16MSB, 0.0f, {0x80, 0x00}},
        {AUDIO_U16MSB, 2.0f, {0xFD, 0x00}},
        {AUDIO_U16MSB, -1.0f, {0x03, 0x00}},
    };
    for (auto& c : cases) {
        float value = c.sum;
        std::vector<uint8_t> out(2, 0xEE);
        EXPECT_TRUE(Mixer::convert(&value, 1, c.format, out.data()));
        out.resize(c.bytes.size());
        EXPECT_EQ(out, c.bytes) << std::hex << c.format << " " << c.sum;
        EXPECT_EQ(value, std::min(1.0f, std::max(-1.0f, c.sum))); // clamped in place
    }
    float value = 0.5f;
    uint8_t untouched[4] = {1, 2, 3, 4};
    EXPECT_FALSE(Mixer::convert(&value, 1, AUDIO_S16LSB | 0x1000 | 0x0020, untouched));
    EXPECT_EQ(untouched[0], 1);

    // A whole callback: two channels summed and converted into the device's bytes.
    Mixer mixer(makeSpec(22050, 4, AUDIO_S16LSB));
    Pattern p(100, 22050, false);
    for (int i = 0; i < 2; i++)
        mixer.start(mixer.play(p.source.get(), false));
    uint8_t device[16];
    mixer.mix(device, sizeof device);
    for (int f = 0; f < 4; f++) {
        int16_t l = int16_t(device[4 * f] | device[4 * f + 1] << 8);
        int16_t r = int16_t(device[4 * f + 2] | device[4 * f + 3] << 8);
        EXPECT_EQ(l, int16_t(double(2 * Pattern::left(f)) * 32760.0)) << f;
        EXPECT_EQ(r, -l);
    }
}

// The 16-bit conversion works four values at a time in single precision; every value must
// still come out as trunc(s * 32760) taken in double precision. The hard values are those whose
// product lies just below a whole number, where a rounded single-precision product reaches it;
// odd counts leave values for the scalar remainder.
TEST(Mixer, SixteenBitConversionIsTheDoublePrecisionProduct) {
    std::vector<float> sums;
    for (int k = -32760; k <= 32760; k += 7) {
        const float s = float(double(k) / 32760.0);
        sums.push_back(s);
        sums.push_back(std::nextafter(s, -2.0f));
        sums.push_back(std::nextafter(s, 2.0f));
    }
    uint32_t seed = 1;
    for (int i = 0; i < 20000; i++) {
        seed = seed * 1664525u + 1013904223u;
        // Values in [0.5, 1) and their negatives with a product of the form k - 2^-21.
        const uint32_t m = (1u << 23) | (seed >> 9);
        const float s = float(double(m) / double(1u << 24));
        sums.push_back(i % 2 ? s : -s);
    }
    sums.insert(sums.end(), {0.0f, -0.0f, 1.0f, -1.0f, 1.5f, -7.0f, 1e-30f, -1e-30f, 0x1p-15f, -0x1p-15f});
    for (size_t count : {sums.size(), sums.size() - 1, size_t(3), size_t(1)}) {
        std::vector<float> values(sums.begin(), sums.begin() + long(count));
        std::vector<uint8_t> out(count * 2, 0xEE);
        ASSERT_TRUE(Mixer::convert(values.data(), int(count), AUDIO_S16LSB, out.data()));
        int wrong = 0;
        for (size_t i = 0; i < count; i++) {
            const float clamped = std::min(1.0f, std::max(-1.0f, sums[i]));
            const int expected = int(double(clamped) * 32760.0);
            const int16_t got = int16_t(out[2 * i] | out[2 * i + 1] << 8);
            if (got != expected && wrong++ < 5)
                ADD_FAILURE() << std::hexfloat << sums[i] << " gives " << got << ", not " << expected;
            EXPECT_EQ(values[i], clamped);
        }
        EXPECT_EQ(wrong, 0) << count;
    }
}

// Each callback clears the values it mixes into: a sum never carries into a later callback,
// shorter or longer.
TEST(Mixer, NothingCarriesIntoTheNextCallback) {
    Mixer mixer(makeSpec(22050, 64, AUDIO_S16LSB));
    Pattern p(1000, 22050, false);
    int id = mixer.play(p.source.get(), false);
    mixer.start(id);
    std::vector<uint8_t> device(64 * 4, 0x55);
    mixer.mix(device.data(), 40);
    EXPECT_NE(device[0] | device[1], 0);
    mixer.stop(id);
    for (int len : {40, 24, 256}) {
        std::fill(device.begin(), device.end(), 0x55);
        mixer.mix(device.data(), len);
        EXPECT_EQ(std::vector<uint8_t>(device.begin(), device.begin() + len), std::vector<uint8_t>(size_t(len), 0))
            << len;
    }
}

TEST(MixerChannel, Resampling) {
    struct Case {
        int sourceRate;
        int frames;
        std::initializer_list<int> expected;
    } cases[] = {
        {22050, 5, {0, 1, 2, 3, 4}},
        {11025, 6, {0, 0, 1, 1, 2, 2}},
        {44100, 4, {0, 2, 4, 6}},
        {33075, 6, {0, 1, 3, 4, 6, 7}}, // step 1.5
    };
    for (auto& c : cases) {
        Mixer mixer(makeSpec(22050, 64));
        Pattern p(100, c.sourceRate, false);
        int id = mixer.play(p.source.get(), false);
        mixer.start(id);
        EXPECT_EQ(lefts(mixFrames(mixer.findChannel(id), c.frames)), expectedLefts(c.expected)) << c.sourceRate;
    }
}

TEST(MixerChannel, CarryOverAcrossCallbacks) {
    Mixer mixer(makeSpec(22050, 64));
    Pattern p(100, 11025, false);
    int id = mixer.play(p.source.get(), false);
    mixer.start(id);
    MixerChannel* c = mixer.findChannel(id);
    // 21 frames at step 0.5 end at position 10.5: the cursor keeps frame 10, which the next
    // callback therefore uses a third time.
    mixFrames(c, 21);
    EXPECT_EQ(c->playCursor, 20);
    EXPECT_EQ(lefts(mixFrames(c, 4)), expectedLefts({10, 10, 11, 11}));
}

TEST(MixerChannel, EndsAndLoops) {
    Mixer mixer(makeSpec(22050, 64));
    Pattern loop(3, 22050, true), once(3, 22050, false);
    int l = mixer.play(loop.source.get(), false), o = mixer.play(once.source.get(), false);
    mixer.start(l);
    mixer.start(o);
    // The loop goes on from frame 0 within the same call.
    EXPECT_EQ(lefts(mixFrames(mixer.findChannel(l), 8)), expectedLefts({0, 1, 2, 0, 1, 2, 0, 1}));
    // The rest is mixed, then the channel ends: silence, marked, invisible at once.
    MixerChannel* c = mixer.findChannel(o);
    EXPECT_EQ(lefts(mixFrames(c, 5)), expectedLefts({0, 1, 2, -1, -1}));
    EXPECT_EQ(c->pendingDelete, 1);
    EXPECT_FALSE(mixer.isPlaying(o));
    mixer.purge();
    EXPECT_EQ(mixer.getChannelCount(), 1);

    // A channel at its end that gets no frames asks for nothing; one that is not playing adds
    // nothing and keeps its place.
    Pattern quiet(10, 22050, false);
    int q = mixer.play(quiet.source.get(), false);
    MixerChannel* qc = mixer.findChannel(q);
    qc->playCursor = qc->playMax;
    mixFrames(qc, 4);
    EXPECT_EQ(qc->pendingDelete, 0);
    mixer.start(q);
    EXPECT_TRUE(mixFrames(qc, 0).empty());
    EXPECT_EQ(qc->pendingDelete, 0);
    mixFrames(qc, 1);
    EXPECT_EQ(qc->pendingDelete, 1);
}

TEST(MixerChannel, GainsPanAndFades) {
    Mixer mixer(makeSpec(22050, 64));
    Pattern p(200, 22050, true);
    struct {
        float pan;
        float left;
        float right;
    } pans[] = {{-1000, 1, 0}, {-500, 1, 0.5f}, {0, 1, 1}, {500, 0.5f, 1}, {1000, 0, 1}};
    for (auto& c : pans) {
        float l, r;
        MixerChannel::panFactors(c.pan, &l, &r);
        EXPECT_EQ(l, c.left) << c.pan;
        EXPECT_EQ(r, c.right) << c.pan;
    }

    int id = mixer.play(p.source.get(), true);
    mixer.start(id);
    MixerChannel* c = mixer.findChannel(id);
    mixer.musicVolume = 0.5f;
    mixer.soundVolume = 0.0f; // other group: no effect
    mixer.setVolume(id, 0.5f, 0.0);
    mixer.setPan(id, -1.0f, 0.0);
    std::vector<float> out = mixFrames(c, 2);
    EXPECT_EQ(out[0], Pattern::left(0) * 0.25f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[2], Pattern::left(1) * 0.25f);

    // A fade of n frames reaches its value on the n-th frame.
    mixer.setVolume(id, 1.0f, 0.0);
    mixer.musicVolume = 1.0f;
    mixer.setPan(id, 0.0f, 0.0);
    mixer.setPan(id, 1.0f, 4 / 22050.0 + 1e-9);
    EXPECT_EQ(c->panFadeFrames, 4);
    out = mixFrames(c, 5);
    EXPECT_EQ(c->pan, 1000.0f);
    EXPECT_EQ(c->panFadeFrames, 0);
    EXPECT_EQ(out[2 * 3], 0.0f); // 4th frame fully right
    EXPECT_NE(out[2 * 2], 0.0f);
    EXPECT_EQ(out[2 * 4], 0.0f);

    // Fading to silence ends the channel when the ramp ends; the last frame is not mixed.
    mixer.setPan(id, 0.0f, 0.0);
    mixer.setVolume(id, 0.0f, 3 / 22050.0 + 1e-9);
    EXPECT_EQ(c->volumeFadeFrames, 3);
    out = mixFrames(c, 4);
    EXPECT_NE(out[2], 0.0f);
    EXPECT_EQ(out[4], 0.0f);
    EXPECT_EQ(c->pendingDelete, 1);

    // To 10 thousandths it keeps playing quietly; to 0 at once it keeps playing silently.
    int q = mixer.play(p.source.get(), false);
    mixer.start(q);
    MixerChannel* qc = mixer.findChannel(q);
    mixer.soundVolume = 1.0f;
    mixer.setVolume(q, 0.01f, 2 / 22050.0 + 1e-9);
    mixFrames(qc, 4);
    EXPECT_EQ(qc->pendingDelete, 0);
    EXPECT_NEAR(qc->volume, 10.0f, 1e-3);
    mixer.setVolume(q, 0.0f, 0.0);
    out = mixFrames(qc, 4);
    EXPECT_EQ(qc->pendingDelete, 0);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));

    // A frequency fade moves the step frame by frame.
    mixer.setVolume(q, 1.0f, 0.0);
    qc->playCursor = 0;
    mixer.setFrequency(q, 44100.0f, 2 / 22050.0 + 1e-9);
    EXPECT_EQ(qc->frequencyStep, 11025.0f);
    EXPECT_EQ(lefts(mixFrames(qc, 4)), expectedLefts({0, 1, 3, 5}));
}

TEST(MixerChannel, UnusableValuesStayInsideTheData) {
    Mixer mixer(makeSpec(22050, 64));
    Pattern p(50, 22050, false);
    int id = mixer.play(p.source.get(), false);
    mixer.start(id);
    MixerChannel* c = mixer.findChannel(id);
    c->playCursor = 20;
    // No frequency, or a negative one: the channel holds its place in silence.
    for (float f : {0.0f, -22050.0f}) {
        mixer.setFrequency(id, f, 0.0);
        EXPECT_EQ(mixFrames(c, 8), std::vector<float>(16, 0.0f)) << f;
        EXPECT_EQ(c->playCursor, 20);
    }
    // Ramping down through zero: half speed, then silence in place.
    mixer.setFrequency(id, 22050.0f, 0.0);
    mixer.setFrequency(id, -22050.0f, 4 / 22050.0 + 1e-9);
    EXPECT_EQ(lefts(mixFrames(c, 6)), expectedLefts({10, -1, -1, -1, -1, -1}));
    EXPECT_EQ(c->playCursor, 20);
    // A huge frequency jumps to the end in one frame.
    mixer.setFrequency(id, 1e30f, 0.0);
    mixFrames(c, 2);
    EXPECT_EQ(c->pendingDelete, 1);

    int id2 = mixer.play(p.source.get(), false);
    mixer.start(id2);
    mixer.setPosition(id2, -3.0f);
    EXPECT_EQ(lefts(mixFrames(mixer.findChannel(id2), 2)), expectedLefts({0, 1}));
}

TEST(MixerDeathTest, CallbackFaultReachesTheMainThread) {
    AudioFault::clear();
    Mixer mixer(makeSpec(22050, 16));
    Pattern p(100, 22050, false);
    int id = mixer.play(p.source.get(), false);
    mixer.start(id);
    mixer.findChannel(id)->playCursor = 3;
    std::vector<uint8_t> device(64, 0x55);
    mixer.mix(device.data(), int(device.size()));
    // The callback did not stop the program: it went silent and left the fault for later.
    EXPECT_TRUE(AudioFault::pending());
    EXPECT_EQ(device, std::vector<uint8_t>(64, 0));
    EXPECT_FATAL(AudioFault::reportPending(),
                 "Error: Assertion failed.\n Statement: playCursor%2==0\n Function: mixChannel\\(\\)");
    AudioFault::clear();

    // More frames than the mix buffer holds.
    std::vector<uint8_t> large(1024, 0x55);
    mixer.stop(id);
    mixer.mix(large.data(), int(large.size()));
    EXPECT_TRUE(AudioFault::pending());
    EXPECT_EQ(large, std::vector<uint8_t>(1024, 0));
    EXPECT_FATAL(AudioFault::reportPending(), "Statement: numSamples<=mixBufferSize\n Function: mix\\(\\)");
    AudioFault::clear();
    // On the main thread the same check is fatal at once.
    EXPECT_FATAL(AudioFault::check("f", "file", 1, "x", "%s", "now"), "Error: now\n Statement: x");
}
