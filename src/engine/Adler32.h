#pragma once
// The Adler-32 sum that ends every zlib stream, taken 32 bytes a step with SSE2 (byte by byte
// elsewhere). The archive inflates its entries as raw deflate streams and checks this sum
// itself: zlib's own check goes byte by byte and cost a sixth of reading an entry.
#include <cstddef>
#include <cstdint>

class Adler32 {
public:
    // The sum of the bytes added so far; 1 for none, as zlib starts.
    uint32_t value = 1;

    void update(const uint8_t* data, size_t length);
};
