#pragma once
// MD5 message digests (RFC 1321) and the helpers built on them.
#include <cstdint>

#include "UString.h"

class MD5Context {
public:
    MD5Context() { init(); }
    void init();
    void update(const void* data, uint32_t length);
    void final(uint8_t digest[16]);

private:
    void transform(const uint8_t block[64]);

    uint32_t state[4];
    uint64_t bitCount;
    uint8_t buffer[64];
};

void md5Digest(uint8_t digest[16], const void* data, int32_t length);
// MD5 of the key's four bytes (little-endian) followed by the data.
void keyedDigest(uint8_t digest[16], int32_t key, const void* data, int32_t length);
bool digestsEqual(const uint8_t a[16], const uint8_t b[16]);
void clearDigest(uint8_t digest[16]);
UString digestToHex(const uint8_t digest[16]); // 32 lower-case hexadecimal digits
