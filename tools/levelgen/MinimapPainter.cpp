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

// The colour of an area on the map; 0 for things that are not areas.
uint32_t areaColour(Kind kind) {
    switch (kind) {
    case Kind::Water: return rgba(60, 110, 220, 255);
    case Kind::Mud: return rgba(90, 60, 30, 255);
    case Kind::Ice: return rgba(190, 230, 255, 255);
    case Kind::Acid: return rgba(150, 230, 40, 255);
    case Kind::Hazard: return rgba(220, 50, 40, 255);
    default: return 0u;
    }
}

// Whether the thing is a mechanism the pig can stand on or be thrown by, which the map shows as
// a dark mark where it stands (and along its path when it travels one).
bool isMechanism(Kind kind) {
    switch (kind) {
    case Kind::Platform:
    case Kind::Rotator:
    case Kind::Seesaw:
    case Kind::Springboard:
    case Kind::Geyser:
    case Kind::Drawbridge:
    case Kind::Telescope: return true;
    default: return false;
    }
}

class Canvas {
public:
    Canvas(std::vector<uint32_t>& pixels, const Area& area) : pixels(pixels), area(area) {}

    // Fills the world rectangle from (x0, y0) to (x1, y1).
    void fill(float x0, float y0, float x1, float y1, uint32_t colour) {
        const int c0 = column(std::min(x0, x1)), c1 = column(std::max(x0, x1));
        const int r0 = row(std::max(y0, y1)), r1 = row(std::min(y0, y1));
        for (int r = std::max(r0, 0); r <= std::min(r1, MINIMAP_HEIGHT - 1); ++r)
            for (int c = std::max(c0, 0); c <= std::min(c1, MINIMAP_WIDTH - 1); ++c)
                pixels[static_cast<size_t>(r) * MINIMAP_WIDTH + c] = colour;
    }
    // A mark two pixels wide along the world segment.
    void line(float x0, float y0, float x1, float y1, uint32_t colour) {
        const int steps = std::max(1, static_cast<int>(std::hypot(column(x1) - column(x0), row(y1) - row(y0))));
        for (int i = 0; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            const int c = column(x0 + (x1 - x0) * f), r = row(y0 + (y1 - y0) * f);
            for (int dr = 0; dr < 2; ++dr)
                for (int dc = 0; dc < 2; ++dc)
                    if (r + dr >= 0 && r + dr < MINIMAP_HEIGHT && c + dc >= 0 && c + dc < MINIMAP_WIDTH)
                        pixels[static_cast<size_t>(r + dr) * MINIMAP_WIDTH + c + dc] = colour;
        }
    }

private:
    int column(float x) const {
        return static_cast<int>(std::floor((x - area.left) / (area.right - area.left) * MINIMAP_WIDTH));
    }
    // Row 0 is the top of the area.
    int row(float y) const {
        return static_cast<int>(std::floor((area.top - y) / (area.top - area.bottom) * MINIMAP_HEIGHT));
    }

    std::vector<uint32_t>& pixels;
    const Area& area;
};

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

    // What stands in the level and stays where it was put: its areas over the ground, and its
    // mechanisms as dark marks. Creatures, apples and the pig move, and the minimap overlay
    // shows the ones it follows by icons of its own.
    Canvas canvas(pixels, area);
    const uint32_t mechanism = rgba(50, 40, 40, 255);
    for (const Thing& t : level.things) {
        const float ground = groundTop(level, t.x);
        const float base = baseHeight(level, t);
        if (const uint32_t colour = areaColour(t.kind)) {
            const float width = std::max(t.run, 64.0f);
            const float low = areaFloor(level, t);
            canvas.fill(t.x, low - 16.0f, t.x + width, low + std::max(t.rise, 32.0f), colour);
        } else if (t.kind == Kind::Ledge) {
            // The ground's own shapes as the ground is drawn: an edge over grass over earth.
            const float thick = std::max(t.rise, 32.0f);
            canvas.fill(t.x, base - thick, t.x + std::max(t.run, 64.0f), base, earth);
            canvas.fill(t.x, base - 24.0f, t.x + std::max(t.run, 64.0f), base, grass);
            canvas.line(t.x, base, t.x + std::max(t.run, 64.0f), base, edge);
        } else if (t.kind == Kind::Crates) {
            const float columns = std::max(1.0f, std::floor(t.run)), rows = std::max(1.0f, std::floor(t.rise));
            canvas.fill(t.x, ground, t.x + 64.0f * columns, ground + 64.0f * rows, rgba(150, 100, 50, 255));
        } else if (t.kind == Kind::Rock) {
            const float size = std::max(t.run, 0.25f);
            canvas.fill(t.x - 44.0f * size, ground, t.x + 44.0f * size, ground + 56.0f * size,
                        rgba(130, 130, 130, 255));
        } else if (t.kind == Kind::Platform) {
            canvas.line(t.x, base, t.x + t.run, base + t.rise, mechanism);
        } else if (t.kind == Kind::Rotator || t.kind == Kind::Seesaw) {
            canvas.line(t.x - t.run * 0.5f, base, t.x + t.run * 0.5f, base, mechanism);
        } else if (isMechanism(t.kind)) {
            canvas.fill(t.x - 24.0f, ground, t.x + 24.0f, ground + 48.0f, mechanism);
        }
    }
    return pixels;
}

} // namespace levelgen
