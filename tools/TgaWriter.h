#pragma once
// Writes an uncompressed 32-bit TGA as the game reads it: rows stored bottom up, each pixel
// blue, green, red, alpha. Pixels are given top row first, red in the low byte of each value.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

inline bool writeTga(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    std::string bytes(18, '\0');
    bytes[2] = 2; // uncompressed true colour
    bytes[12] = (char)(width & 255);
    bytes[13] = (char)(width >> 8);
    bytes[14] = (char)(height & 255);
    bytes[15] = (char)(height >> 8);
    bytes[16] = 32;
    bytes[17] = 8; // eight alpha bits, rows bottom up
    bytes.reserve(bytes.size() + pixels.size() * 4);
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            uint32_t c = pixels[(size_t)y * (size_t)width + (size_t)x];
            bytes += (char)((c >> 16) & 255);
            bytes += (char)((c >> 8) & 255);
            bytes += (char)(c & 255);
            bytes += (char)(c >> 24);
        }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    return (bool)out;
}
