// The sealed container. The harness seals the digest over the input as the file's owner would,
// so that the length field and the compressed stream behind it are what gets tried.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "engine/MD5Context.h"
#include "engine/SealedFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    if (size < 1)
        return 0;
    // The first byte picks the expected length: any, or the length the game's files have.
    const int32_t expected = data[0] & 1 ? -1 : 4 * (data[0] >> 1);
    std::vector<uint8_t> file(SealedFile::HEADER_SIZE + size - 1);
    memcpy(file.data() + SealedFile::HEADER_SIZE, data + 1, size - 1);
    const int32_t key = 0x5EA1ED;
    keyedDigest(file.data() + 48, key, file.data() + SealedFile::HEADER_SIZE, static_cast<int32_t>(size - 1));
    fuzz::refusedOrDone([&] {
        SealedFile sealed;
        if (sealed.unseal(file.data(), static_cast<int32_t>(file.size()), key, expected)) {
            SealedFile again;
            if (!again.seal(sealed.data, sealed.size, key))
                __builtin_trap();
        }
    });
    return 0;
}
