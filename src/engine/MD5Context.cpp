/*
 * Computes MD5 digests over data that may arrive in pieces of any length. update() gathers the
 * bytes into 64-byte blocks and passes each full one to transform(), which mixes it into the four
 * state words. The running bit count also tells how full the buffer is, so no separate position is
 * kept. final() pads through update() itself, writes out the digest and resets the context; the
 * free functions at the end wrap this for a single call.
 */
#include "MD5Context.h"

#include <cstring>

namespace {

// The count must lie between 1 and 31, since a shift by 32 is undefined; the table below uses 4 to
// 23.
inline uint32_t rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

const uint32_t sineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

const int shifts[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                        14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                        4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

} // namespace

void MD5Context::init() {
    state[0] = 0x67452301;
    state[1] = 0xefcdab89;
    state[2] = 0x98badcfe;
    state[3] = 0x10325476;
    bitCount = 0;
    memset(buffer, 0, sizeof buffer);
}

void MD5Context::transform(const uint8_t block[64]) {
    uint32_t w[16];
    // Words are assembled byte by byte, lowest first, so the result does not depend on the host's
    // byte order or on the block's alignment.
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
               uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Each round of 16 steps reads all 16 words once in its own order; here steps 16, 17
            // and 18 take words 1, 6 and 11.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        uint32_t next = b + rotl(a + f + sineTable[i] + w[g], shifts[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void MD5Context::update(const void* data, uint32_t length) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // Bytes waiting in the buffer: after 100 bytes the bit count is 800, and 100 & 63 leaves 36.
    // It must be read before the count is advanced.
    uint32_t used = static_cast<uint32_t>((bitCount >> 3) & 63);
    bitCount += uint64_t(length) << 3;
    if (used) {
        uint32_t room = 64 - used;
        if (length < room) {
            memcpy(buffer + used, p, length);
            return;
        }
        memcpy(buffer + used, p, room);
        transform(buffer);
        p += room;
        length -= room;
    }
    for (; length >= 64; p += 64, length -= 64)
        transform(p);
    // Fewer than 64 bytes remain, and the buffer is free to be filled from its start.
    memcpy(buffer, p, length);
}

void MD5Context::final(uint8_t digest[16]) {
    uint8_t lengthBytes[8];
    // The length is saved first because the padding below goes through update(), which raises
    // bitCount.
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<uint8_t>(bitCount >> (8 * i));
    static const uint8_t padding[64] = {0x80};
    uint32_t used = static_cast<uint32_t>((bitCount >> 3) & 63);
    // Pads to 56 bytes modulo 64, leaving room for the length. With 3 bytes used it adds 53; with
    // 60 used it adds 60 and spills into a second block. The most it can add is 64, the size of
    // the padding array.
    update(padding, used < 56 ? 56 - used : 120 - used);
    update(lengthBytes, 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<uint8_t>(state[i] >> (8 * j));
    init();
}

void md5Digest(uint8_t digest[16], const void* data, int32_t length) {
    MD5Context context;
    if (length > 0)
        context.update(data, static_cast<uint32_t>(length));
    context.final(digest);
}

void keyedDigest(uint8_t digest[16], int32_t key, const void* data, int32_t length) {
    uint32_t k = static_cast<uint32_t>(key);
    uint8_t keyBytes[4] = {uint8_t(k), uint8_t(k >> 8), uint8_t(k >> 16), uint8_t(k >> 24)};
    MD5Context context;
    context.update(keyBytes, 4);
    if (length > 0)
        context.update(data, static_cast<uint32_t>(length));
    context.final(digest);
}

bool digestsEqual(const uint8_t a[16], const uint8_t b[16]) { return memcmp(a, b, 16) == 0; }

void clearDigest(uint8_t digest[16]) { memset(digest, 0, 16); }

UString digestToHex(const uint8_t digest[16]) {
    UString hex;
    for (int i = 0; i < 16; ++i)
        hex += formatString("%02x", digest[i]);
    return hex;
}
