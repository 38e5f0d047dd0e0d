#pragma once
// An image of 32-bit pixels in memory, loaded from an uncompressed 32-bit TGA or a JPEG file,
// or made blank. Pixels run row by row from the top, each red, green, blue, alpha in memory
// order.
#include <cstdint>

#include "ImageRect.h"
#include "MemoryFile.h"

class MemoryImageFile : public MemoryFile {
public:
    // A blank image; the pixels are not cleared.
    MemoryImageFile(int32_t width, int32_t height);
    // Loads and decodes the file (format by extension: ".tga", then ".jpg"). With headerOnly
    // only the size is read and no pixels are kept.
    MemoryImageFile(const UString& path, bool headerOnly);
    ~MemoryImageFile() override;

    // Writes the image as a baseline JPEG (alpha dropped). The file is replaced only when it
    // was written completely; false (and a "WARNING: " log line) when it could not be.
    bool saveJPG(const UString& path, int quality);
    [[noreturn]] void saveTGA(const UString& path);
    [[noreturn]] void saveBMP(const UString& path);

    // Halves both sides (an odd last row or column is dropped); each pixel averages its 2x2
    // block, every quarter rounded down.
    void halveSize();
    // Copies a rectangle of source (whole source when null) to destPoint ((0, 0) when null).
    // Pixels are replaced, not blended. Reaching past the right or bottom edge is fatal.
    void blit(const MemoryImageFile* source, const ImageRect* sourceRect = nullptr,
              const ImagePoint* destPoint = nullptr);
    // Fills with transparent black, or transparent white.
    void fillRect(const ImageRect* rect, bool white);

    void ditherTo444();
    void ditherTo555();
    void ditherOrdered444();
    void ditherOrdered555();

    uint32_t* pixelRow(int32_t y) { return pixels + static_cast<size_t>(y) * static_cast<size_t>(width); }

    bool hasAlpha = true;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t* pixels = nullptr;
    bool headerOnly = false;

private:
    void loadTGA(const UString& path);
    void loadJPG(const UString& path);
    void allocatePixels();
    void ditherDiffuse(int mask, int remainderMask);
    void ditherOrdered(const uint8_t thresholds[16], int limit, int mask);
};
