#pragma once
// Ogg Vorbis test data made on the spot with libvorbisenc, and a reference decode through
// libvorbisfile's own float reader.
#include <string>
#include <vector>

namespace oggfixture {

// Encodes frames of interleaved samples (channels values per frame) at the given rate.
std::string encode(int channels, int rate, const std::vector<float>& interleaved, float quality = 0.4f);
// A sine tone of the given frequency and length; channel c is shifted by c/4 of a period.
std::vector<float> tone(int channels, int rate, int frames, double hz, float amplitude = 0.5f);
std::string toneFile(int channels, int rate, int frames, double hz = 440.0);

struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> stereo; // interleaved left, right; a mono stream copied to both
};
// Decodes whole with ov_read_float.
Decoded reference(const std::string& bytes);

} // namespace oggfixture
