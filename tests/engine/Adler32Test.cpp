#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Adler32.h"

namespace {

std::vector<uint8_t> randomBytes(size_t n) {
    std::mt19937 rng(11);
    std::vector<uint8_t> v(n);
    for (uint8_t& b : v)
        b = static_cast<uint8_t>(rng());
    return v;
}

} // namespace

// Lengths around the 32-byte step and around the most bytes summed between reductions, from
// sums at their largest, over bytes that push the sums hardest (all 255), at an odd address.
TEST(Adler32, AgreesWithZlibOverLengthsStartsAndBytes) {
    const size_t lengths[] = {0,    1,    15,   16,   31,   32,   33,    63,    64,    100,
                              5535, 5536, 5551, 5552, 5553, 5568, 11104, 11105, 65553, 300001};
    const uint32_t starts[] = {1, 0, 0xFFF0FFF0, 0x12345678};
    struct Bytes {
        const char* name;
        std::vector<uint8_t> data;
    };
    const size_t most = 300001 + 1;
    const Bytes kinds[] = {
        {"random", randomBytes(most)},
        {"all 255", std::vector<uint8_t>(most, 0xFF)},
        {"all 0", std::vector<uint8_t>(most, 0)},
    };
    for (const Bytes& kind : kinds)
        for (size_t length : lengths)
            for (uint32_t start : starts) {
                SCOPED_TRACE(testing::Message() << kind.name << ", " << length << " bytes from " << std::hex << start);
                const uint8_t* data = kind.data.data() + 1;
                Adler32 sum;
                sum.value = start;
                sum.update(data, length);
                EXPECT_EQ(sum.value, adler32(start, data, static_cast<uInt>(length)));
            }
}

// Summing in pieces of any size gives the sum of the whole.
TEST(Adler32, PiecesGiveTheSumOfTheWhole) {
    const std::vector<uint8_t> data = randomBytes(40000);
    const uint32_t whole = static_cast<uint32_t>(adler32(1, data.data(), static_cast<uInt>(data.size())));
    for (size_t piece : {1, 7, 31, 33, 5000, 5553, 39999}) {
        SCOPED_TRACE(piece);
        Adler32 sum;
        for (size_t at = 0; at < data.size(); at += piece)
            sum.update(data.data() + at, std::min(piece, data.size() - at));
        EXPECT_EQ(sum.value, whole);
    }
}
