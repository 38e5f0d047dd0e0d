#include "Adler32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t kBase = 65521;
// The most bytes that can be summed before the second sum may pass 32 bits (starting from sums
// below kBase, every byte 255).
constexpr size_t kMost = 5552;

} // namespace

void Adler32::update(const uint8_t* p, size_t n) {
    uint32_t s1 = value & 0xFFFF, s2 = value >> 16;
#if defined(__SSE2__)
    // Blocks of 32 bytes. Within a block, byte j adds itself to the first sum and (32 - j) times
    // itself to the second; the first sum at the start of each block adds 32 times to the
    // second. The lanes keep partial sums that are added up once per run of blocks.
    constexpr size_t kBlock = 32;
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights0 = _mm_setr_epi16(32, 31, 30, 29, 28, 27, 26, 25);
    const __m128i weights1 = _mm_setr_epi16(24, 23, 22, 21, 20, 19, 18, 17);
    const __m128i weights2 = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weights3 = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    size_t blocks = n / kBlock;
    n -= blocks * kBlock;
    while (blocks > 0) {
        size_t run = blocks < kMost / kBlock ? blocks : kMost / kBlock;
        blocks -= run;
        // The first sum at the start of the run counts once per block of it.
        __m128i starts = _mm_cvtsi32_si128(static_cast<int>(s1 * run));
        __m128i sum1 = zero;
        __m128i sum2 = _mm_cvtsi32_si128(static_cast<int>(s2));
        do {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
            starts = _mm_add_epi32(starts, sum1);
            sum1 = _mm_add_epi32(sum1, _mm_add_epi32(_mm_sad_epu8(a, zero), _mm_sad_epu8(b, zero)));
            const __m128i w0 = _mm_madd_epi16(_mm_unpacklo_epi8(a, zero), weights0);
            const __m128i w1 = _mm_madd_epi16(_mm_unpackhi_epi8(a, zero), weights1);
            const __m128i w2 = _mm_madd_epi16(_mm_unpacklo_epi8(b, zero), weights2);
            const __m128i w3 = _mm_madd_epi16(_mm_unpackhi_epi8(b, zero), weights3);
            sum2 = _mm_add_epi32(sum2, _mm_add_epi32(_mm_add_epi32(w0, w1), _mm_add_epi32(w2, w3)));
            p += kBlock;
        } while (--run > 0);
        sum2 = _mm_add_epi32(sum2, _mm_slli_epi32(starts, 5));
        // Add the four lanes of each sum.
        sum1 = _mm_add_epi32(sum1, _mm_shuffle_epi32(sum1, _MM_SHUFFLE(1, 0, 3, 2)));
        sum1 = _mm_add_epi32(sum1, _mm_shuffle_epi32(sum1, _MM_SHUFFLE(2, 3, 0, 1)));
        sum2 = _mm_add_epi32(sum2, _mm_shuffle_epi32(sum2, _MM_SHUFFLE(1, 0, 3, 2)));
        sum2 = _mm_add_epi32(sum2, _mm_shuffle_epi32(sum2, _MM_SHUFFLE(2, 3, 0, 1)));
        s1 = (s1 + static_cast<uint32_t>(_mm_cvtsi128_si32(sum1))) % kBase;
        s2 = static_cast<uint32_t>(_mm_cvtsi128_si32(sum2)) % kBase;
    }
#endif
    while (n > 0) {
        size_t run = n < kMost ? n : kMost;
        n -= run;
        for (; run > 0; --run) {
            s1 += *p++;
            s2 += s1;
        }
        s1 %= kBase;
        s2 %= kBase;
    }
    value = s1 | s2 << 16;
}
