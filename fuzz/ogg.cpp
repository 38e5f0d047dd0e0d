// Ogg Vorbis sounds, decoded whole and streamed. The page checksums are made right before
// decoding, or nearly every mutation would stop at the checksum of the page it touched.
#include <vector>

#include "FuzzSupport.h"
#include "audio/MixerOGGstatic.h"
#include "audio/MixerOGGstream.h"

namespace {

template <class Source>
void drain(Source& source, int maxBlocks) {
    source.rewind();
    int32_t cursor = 0, max = 0;
    for (int n = 0; n < maxBlocks && source.refill(&cursor, &max); ++n)
        cursor = max;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    std::vector<uint8_t> bytes(data, data + size);
    fuzz::fixOggChecksums(bytes);
    const int32_t n = static_cast<int32_t>(bytes.size());
    fuzz::refusedOrDone([&] {
        MixerOGGstatic whole(bytes.data(), n, "fuzz.ogg", false, 2);
        drain(whole, 64);
    });
    fuzz::refusedOrDone([&] {
        MixerOGGstream stream(bytes.data(), n, "fuzz.ogg", true, 1);
        drain(stream, 64);
    });
    return 0;
}
