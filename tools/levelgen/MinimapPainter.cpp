#include "MinimapPainter.h"

#include <algorithm>
#include <cmath>

#include "LevelBuilder.h"

namespace levelgen {

namespace {

uint32_t rgba(int r, int g, int b, int a) {
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
           static_cast<uint32_t>(a) << 24;
}

// The season's grass and the earth under it.
uint32_t grassOf(int season) {
    switch (season) {
    case 1: return rgba(120, 170, 60, 255);
    case 2: return rgba(170, 130, 50, 255);
    case 3: return rgba(235, 240, 250, 255);
    default: return rgba(90, 170, 70, 255);
    }
}

} // namespace

std::vector<uint32_t> paintMinimap(const LevelDescription& level, const Area& area) {
    std::vector<uint32_t> pixels(static_cast<size_t>(MINIMAP_WIDTH) * MINIMAP_HEIGHT, 0u);
    const float width = area.right - area.left;
    const float height = area.top - area.bottom;
    if (!(width > 0.0f) || !(height > 0.0f))
        return pixels;
    const uint32_t grass = grassOf(level.season);
    const uint32_t earth = rgba(110, 80, 50, 255);
    const uint32_t edge = rgba(40, 60, 30, 255);
    for (int px = 0; px < MINIMAP_WIDTH; ++px) {
        const float x = area.left + (static_cast<float>(px) + 0.5f) / MINIMAP_WIDTH * width;
        const float top = groundTop(level, x);
        // Row 0 is the top of the area.
        const int row = static_cast<int>(std::floor((area.top - top) / height * MINIMAP_HEIGHT));
        for (int py = std::max(row, 0); py < MINIMAP_HEIGHT; ++py) {
            const int depth = py - row;
            pixels[static_cast<size_t>(py) * MINIMAP_WIDTH + px] = depth < 1 ? edge : (depth < 6 ? grass : earth);
        }
    }
    return pixels;
}

} // namespace levelgen
