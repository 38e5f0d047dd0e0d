#include <gtest/gtest.h>

#include <memory>
#include <sys/wait.h>

#include "FatalPath.h"
#include "OggFixture.h"
#include "audio/AudioFault.h"
#include "audio/MixerOGGstatic.h"
#include "audio/MixerOGGstream.h"

namespace {

template <class Source>
std::unique_ptr<Source> open(const std::string& bytes, bool loop, int maxPlaybacks = 1) {
    return std::make_unique<Source>(bytes.data(), int32_t(bytes.size()), "test.ogg", loop, maxPlaybacks);
}

// Plays a stream source block by block the way its one channel asks for data.
std::vector<float> drain(MixerOGG& source, int maxBlocks, int* blocks = nullptr) {
    std::vector<float> all;
    int32_t cursor = -1, max = -1;
    source.rewind();
    int n = 0;
    while (n < maxBlocks && source.refill(&cursor, &max)) {
        EXPECT_EQ(cursor, 0);
        EXPECT_LE(max, MixerOGGstream::BUFFER_FLOATS);
        EXPECT_EQ(max % 2, 0);
        all.insert(all.end(), source.buffer + cursor, source.buffer + max);
        cursor = max;
        n++;
    }
    if (blocks)
        *blocks = n;
    return all;
}

// Chained data: the links follow one another, each a logical stream of its own, with its own
// serial number and stream information.
std::string chain(const std::vector<std::string>& links) {
    std::string out;
    uint32_t serial = 100;
    for (const std::string& link : links)
        out += oggfixture::withSerial(link, serial++);
    return out;
}

} // namespace

TEST(MixerOGG, WholeDecodeMatchesReference) {
    struct {
        int channels, rate, frames;
    } cases[] = {{1, 22050, 5000}, {2, 44100, 12345}, {1, 11025, 300}, {2, 8000, 1001}, {1, 48000, 70000}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " ch " << c.rate << " Hz " << c.frames);
        std::string bytes = oggfixture::toneFile(c.channels, c.rate, c.frames);
        oggfixture::Decoded ref = oggfixture::reference(bytes);
        auto s = open<MixerOGGstatic>(bytes, false, 2);
        EXPECT_EQ(s->rate, c.rate);
        EXPECT_EQ(s->channels, c.channels);
        EXPECT_EQ(s->totalSamples, c.frames);
        EXPECT_EQ(s->bufferFill, 2 * c.frames);
        EXPECT_EQ(s->bufferSize, s->bufferFill);
        EXPECT_EQ(s->file, nullptr);
        ASSERT_EQ(ref.stereo.size(), size_t(s->bufferFill));
        EXPECT_TRUE(std::equal(ref.stereo.begin(), ref.stereo.end(), s->buffer));
        if (c.channels == 1) {
            for (int i = 0; i < c.frames; i++)
                ASSERT_EQ(s->buffer[2 * i], s->buffer[2 * i + 1]) << i;
        }
    }
}

TEST(MixerOGG, StreamDecodesBlocksLikeReference) {
    // Longer than two blocks of the buffer (32768 frames each) in both layouts.
    for (int channels : {1, 2}) {
        std::string bytes = oggfixture::toneFile(channels, 22050, 80000, 300.0);
        oggfixture::Decoded ref = oggfixture::reference(bytes);
        auto s = open<MixerOGGstream>(bytes, false);
        EXPECT_EQ(s->bufferFill, 0);
        int blocks = 0;
        std::vector<float> played = drain(*s, 100000, &blocks);
        EXPECT_GT(blocks, 2);
        EXPECT_EQ(played, ref.stereo);
        // At the end of its data a stream that does not loop ends the channel.
        int32_t cursor = s->bufferFill, max = s->bufferFill;
        EXPECT_FALSE(s->refill(&cursor, &max));

        // A new channel starts from the beginning, also after a stop in the middle.
        drain(*s, 3);
        EXPECT_EQ(drain(*s, 100000), ref.stereo);
    }
}

TEST(MixerOGG, LoopingStreamStartsAgain) {
    std::string bytes = oggfixture::toneFile(2, 11025, 9000);
    oggfixture::Decoded ref = oggfixture::reference(bytes);
    auto s = open<MixerOGGstream>(bytes, true);
    std::vector<float> twice = drain(*s, 1000);
    // drain stops only at maxBlocks: a looping stream never ends. Its data repeats the track.
    ASSERT_GT(twice.size(), 2 * ref.stereo.size());
    EXPECT_TRUE(std::equal(ref.stereo.begin(), ref.stereo.end(), twice.begin()));
    EXPECT_TRUE(std::equal(ref.stereo.begin(), ref.stereo.end(), twice.begin() + ref.stereo.size()));
}

TEST(MixerOGG, StaticRefill) {
    std::string bytes = oggfixture::toneFile(1, 22050, 1000);
    auto once = open<MixerOGGstatic>(bytes, false, 3);
    auto loop = open<MixerOGGstatic>(bytes, true, 3);
    for (MixerOGGstatic* s : {once.get(), loop.get()}) {
        int32_t cursor = -1, max = -1;
        EXPECT_TRUE(s->refill(&cursor, &max));
        EXPECT_EQ(cursor, 0);
        EXPECT_EQ(max, 2000);
        cursor = 1998;
        EXPECT_TRUE(s->refill(&cursor, &max)); // positions remain: untouched
        EXPECT_EQ(cursor, 1998);
        EXPECT_EQ(max, 2000);
    }
    int32_t cursor = 2000, max = 2000;
    EXPECT_FALSE(once->refill(&cursor, &max));
    for (int i = 0; i < 3; i++) {
        cursor = 2000;
        EXPECT_TRUE(loop->refill(&cursor, &max));
        EXPECT_EQ(cursor, 0);
        EXPECT_EQ(max, 2000);
    }
    // Two channels of one source keep their own positions.
    int32_t a = -1, am = -1, b = -1, bm = -1;
    once->refill(&a, &am);
    once->refill(&b, &bm);
    a = 500;
    EXPECT_TRUE(once->refill(&a, &am));
    EXPECT_TRUE(once->refill(&b, &bm));
    EXPECT_EQ(a, 500);
    EXPECT_EQ(b, 0);
}

TEST(MixerOGG, EmptyStream) {
    std::string bytes = oggfixture::encode(2, 22050, {});
    auto s = open<MixerOGGstatic>(bytes, true, 1);
    EXPECT_EQ(s->totalSamples, 0);
    EXPECT_EQ(s->bufferFill, 0);
    // A looping sound without frames has nothing to hand out.
    int32_t cursor = -1, max = -1;
    EXPECT_FALSE(s->refill(&cursor, &max));
    auto stream = open<MixerOGGstream>(bytes, false);
    cursor = max = -1;
    EXPECT_FALSE(stream->refill(&cursor, &max));
}

// Each link is widened or interleaved by its own channel count, in the whole decode and block
// by block.
TEST(MixerOGG, ChainedLinksOfOneAndTwoChannelsPlay) {
    for (auto [first, second] : {std::pair{2, 1}, std::pair{1, 2}}) {
        SCOPED_TRACE(testing::Message() << first << " then " << second << " channels");
        std::string bytes =
            chain({oggfixture::toneFile(first, 22050, 3000), oggfixture::toneFile(second, 22050, 40000, 660.0)});
        oggfixture::Decoded ref = oggfixture::reference(bytes);
        ASSERT_EQ(ref.stereo.size(), 2u * 43000);
        auto s = open<MixerOGGstatic>(bytes, false, 1);
        EXPECT_EQ(s->totalSamples, 43000);
        ASSERT_EQ(s->bufferFill, 2 * 43000);
        EXPECT_TRUE(std::equal(ref.stereo.begin(), ref.stereo.end(), s->buffer));
        auto stream = open<MixerOGGstream>(bytes, false);
        EXPECT_EQ(drain(*stream, 1000), ref.stereo);
    }
}

TEST(MixerOGG, Callbacks) {
    std::string bytes = oggfixture::toneFile(1, 22050, 100);
    auto s = open<MixerOGGstatic>(bytes, false, 1);
    const int size = int(bytes.size());
    // The decoder is done with the bytes; the callbacks still work on them.
    s->file = reinterpret_cast<const unsigned char*>(bytes.data());
    char out[64];

    EXPECT_EQ(MixerOGG::seekCallback(s.get(), 0, SEEK_END), 0);
    EXPECT_EQ(s->filePosition, size);
    EXPECT_EQ(MixerOGG::readCallback(out, 1, sizeof out, s.get()), 0u);
    EXPECT_EQ(MixerOGG::seekCallback(s.get(), -10, SEEK_END), 0);
    EXPECT_EQ(MixerOGG::readCallback(out, 1, sizeof out, s.get()), 10u);
    EXPECT_EQ(memcmp(out, bytes.data() + size - 10, 10), 0);
    EXPECT_EQ(MixerOGG::tellCallback(s.get()), size);

    EXPECT_EQ(MixerOGG::seekCallback(s.get(), 4, SEEK_SET), 0);
    EXPECT_EQ(MixerOGG::seekCallback(s.get(), 3, SEEK_CUR), 0);
    EXPECT_EQ(MixerOGG::tellCallback(s.get()), 7);
    EXPECT_EQ(MixerOGG::seekCallback(s.get(), 0, 3), -1);
    EXPECT_EQ(s->filePosition, 7);
    // Before the start is refused; far past the end reads nothing.
    EXPECT_EQ(MixerOGG::seekCallback(s.get(), -8, SEEK_CUR), -1);
    EXPECT_EQ(s->filePosition, 7);
    EXPECT_EQ(MixerOGG::seekCallback(s.get(), size + 100, SEEK_SET), 0);
    EXPECT_EQ(MixerOGG::readCallback(out, 1, sizeof out, s.get()), 0u);
    EXPECT_EQ(s->filePosition, size + 100);
    // Whole items only.
    EXPECT_EQ(MixerOGG::seekCallback(s.get(), -7, SEEK_END), 0);
    EXPECT_EQ(MixerOGG::readCallback(out, 4, 10, s.get()), 1u);
}

using MixerOGGDeathTest = testing::Test;

TEST_F(MixerOGGDeathTest, BadDataIsFatal) {
    std::string good = oggfixture::toneFile(2, 22050, 20000);
    std::string garbage(4000, 'x');
    std::string three = oggfixture::toneFile(3, 22050, 2000);
    EXPECT_FATAL(open<MixerOGGstatic>(garbage, false),
                 "Ogg Vorbis data of 'test.ogg' cannot be decoded.*\n.*Statement: "
                 "ov_open_callbacks\\(this, &vf, NULL, 0, cb\\)==0");
    EXPECT_FATAL(open<MixerOGGstatic>(std::string(), false), "'test.ogg' cannot be decoded");
    EXPECT_FATAL(open<MixerOGGstatic>(three, false),
                 "Unhandled number of channels: 3\n Function: MixerOGGstatic\\(\\)");
    EXPECT_FATAL(open<MixerOGGstream>(good, false, 2), "Statement: maxPlaybacks==1");

    // A stream with three channels opens; its first block stops the program.
    auto s = open<MixerOGGstream>(three, false);
    EXPECT_EQ(s->channels, 3);
    int32_t cursor = -1, max = -1;
    EXPECT_FATAL(s->refill(&cursor, &max), "Unhandled number of channels: 3\n Function: refill\\(\\)");
    // A looping stream without any frame cannot start.
    std::string none = oggfixture::encode(1, 22050, {});
    auto empty = open<MixerOGGstream>(none, true);
    EXPECT_FATAL(empty->refill(&cursor, &max), "Statement: result>0\n Function: refill");
}

TEST_F(MixerOGGDeathTest, DamagedData) {
    std::string good = oggfixture::toneFile(2, 22050, 200000);
    // Cut short, or bytes overwritten in the middle of the audio pages: such data is either
    // refused with a message that names it, or what can be decoded plays; nothing is read or
    // written outside a buffer on the way.
    std::vector<std::string> damaged;
    for (size_t cut : {good.size() / 4, good.size() / 2, good.size() * 9 / 10, good.size() - 1})
        damaged.push_back(good.substr(0, cut));
    std::string spoiled = good;
    for (size_t i = good.size() / 2; i < good.size() / 2 + 200; i++)
        spoiled[i] = char(i * 7);
    damaged.push_back(spoiled);
    for (const std::string& bytes : damaged) {
        EXPECT_EXIT(
            {
                u3test::fatalOutputToStderr();
                auto s = open<MixerOGGstatic>(bytes, false, 1);
                for (int32_t i = 0; i < s->bufferFill; i++)
                    if (!(s->buffer[i] >= -2.0f && s->buffer[i] <= 2.0f))
                        exit(3);
                auto stream = open<MixerOGGstream>(bytes, false);
                drain(*stream, 100000);
                fprintf(stderr, "decoded\n");
                exit(0);
            },
            [](int status) { return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 255); },
            "decoded|Ogg Vorbis data of 'test.ogg'");
    }
}

// A link with more channels than two, or at another rate than the first (a channel plays the
// whole source at the rate it read when it started), ends the source with a message: at once
// in the whole decode and on the main thread, and on the audio thread the channel ends and the
// main thread reports the fault.
TEST_F(MixerOGGDeathTest, ChainedLinksTheMixerCannotPlayEndTheSource) {
    struct Case {
        std::string second;
        std::string message;
    } cases[] = {
        {oggfixture::toneFile(5, 22050, 2000), "Unhandled number of channels: 5"},
        {oggfixture::toneFile(2, 44100, 2000),
         "Ogg Vorbis data of 'test.ogg' changes its rate from 22050 Hz to 44100 Hz in link 1\\."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string bytes = chain({oggfixture::toneFile(2, 22050, 3000), c.second});
        EXPECT_FATAL(open<MixerOGGstatic>(bytes, false, 1), c.message + "\n Function: MixerOGGstatic");
        EXPECT_FATAL(
            {
                auto s = open<MixerOGGstream>(bytes, false);
                drain(*s, 1000);
            },
            c.message + "\n Function: refill");

        auto s = open<MixerOGGstream>(bytes, false);
        AudioFault::clear();
        std::vector<float> played;
        {
            AudioFault::CallbackScope audioThread;
            played = drain(*s, 1000);
        }
        EXPECT_EQ(played.size(), 2u * 3000); // the first link, then the end
        EXPECT_TRUE(AudioFault::pending());
        EXPECT_FATAL(AudioFault::reportPending(), c.message);
        AudioFault::clear();
    }
}

// The length is the claim of the last page: one that the bytes cannot hold stops at once, for
// both sources, before anything is allocated for it; a whole decode has a limit of its own.
TEST_F(MixerOGGDeathTest, ClaimedLengthIsBoundedByTheData) {
    std::string bytes = oggfixture::toneFile(2, 22050, 200000);
    std::string claims = oggfixture::withLastGranule(bytes, 1000000000);
    std::string message = "Ogg Vorbis data of 'test.ogg' has an invalid length \\(1000000000 frames in " +
                          std::to_string(bytes.size()) + " bytes\\)";
    EXPECT_FATAL(open<MixerOGGstatic>(claims, false, 1), message);
    EXPECT_FATAL(open<MixerOGGstream>(claims, false), message);

    const int32_t longest = MixerOGGstatic::MAX_STATIC_FRAMES;
    ASSERT_GE(int64_t(bytes.size()) * MixerOGG::MAX_FRAMES_PER_BYTE, longest + 1);
    std::string tooLong = oggfixture::withLastGranule(bytes, longest + 1);
    EXPECT_FATAL(open<MixerOGGstatic>(tooLong, false, 1),
                 "Ogg Vorbis data of 'test.ogg' is too long to decode whole \\(" + std::to_string(longest + 1));
    // Played block by block, the length takes no memory.
    auto stream = open<MixerOGGstream>(tooLong, false);
    EXPECT_EQ(stream->totalSamples, longest + 1);
}
