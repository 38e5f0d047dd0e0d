#pragma once
// Ogg Vorbis encoding with libvorbisenc, for the tools that make the game's sounds and for
// the tests that need Ogg data.
#include <string>
#include <vector>

// Encodes frames of interleaved float samples (channels values per frame, nominal -1..1) at
// the given rate with variable bit rate of the given quality (-0.1 .. 1). Throws on a setup
// that libvorbisenc refuses.
std::string encodeOgg(int channels, int rate, const std::vector<float>& interleaved, float quality = 0.4f);
