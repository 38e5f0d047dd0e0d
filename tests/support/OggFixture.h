#pragma once
// Ogg Vorbis test data made on the spot with libvorbisenc, and a reference decode through
// libvorbisfile's own float reader.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace oggfixture {

// Encodes frames of interleaved samples (channels values per frame) at the given rate.
std::string encode(int channels, int rate, const std::vector<float>& interleaved, float quality = 0.4f);
// A sine tone of the given frequency and length; channel c is shifted by c/4 of a period.
std::vector<float> tone(int channels, int rate, int frames, double hz, float amplitude = 0.5f);
std::string toneFile(int channels, int rate, int frames, double hz = 440.0);

// Rewrites the pages of Ogg data: edit gets each page's header (granule position at byte 6,
// serial number at byte 14, both little-endian) and whether it is the last page; the page
// checksums are computed again, so the decoder takes the pages as sound.
std::string editPages(const std::string& bytes, const std::function<void(unsigned char* header, bool last)>& edit);
// The same data as another logical stream: chained data needs a new serial number per link.
std::string withSerial(const std::string& bytes, uint32_t serial);
// The same data with the last page claiming another length in frames.
std::string withLastGranule(const std::string& bytes, int64_t granule);

struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> stereo; // interleaved left, right; a mono stream copied to both
};
// Decodes whole with ov_read_float (channels and rate: those of the first link).
Decoded reference(const std::string& bytes);

} // namespace oggfixture
