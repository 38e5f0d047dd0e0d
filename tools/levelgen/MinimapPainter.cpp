#include "MinimapPainter.h"

#include <algorithm>
#include <cmath>

#include "Ground.h"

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

// The colours of the areas on the map.
uint32_t liquidColour(Liquid liquid) {
    switch (liquid) {
    case Liquid::Water: return rgba(60, 110, 220, 255);
    case Liquid::Mud: return rgba(90, 60, 30, 255);
    case Liquid::Acid: return rgba(150, 230, 40, 255);
    }
    return 0u;
}
const uint32_t ICE = rgba(190, 230, 255, 255);
const uint32_t BRAMBLES = rgba(220, 50, 40, 255);
// Mechanisms the pig can stand on or be thrown by, which the map shows as a dark mark where they
// stand (and along its path when one travels one).
const uint32_t MECHANISM = rgba(50, 40, 40, 255);
// The ground and the ground's own shapes.
const uint32_t EARTH = rgba(110, 80, 50, 255);
const uint32_t EDGE = rgba(40, 60, 30, 255);
const uint32_t CRATES = rgba(150, 100, 50, 255);
const uint32_t ROCK = rgba(130, 130, 130, 255);
// How far an area's mark reaches below the ground under it, and above it at least.
constexpr float AREA_MARK_BELOW = 16.0f;
constexpr float AREA_MARK_LEAST = 32.0f;
// A slab's least thickness and width on the map, and its grass band.
constexpr float MAP_LEDGE_LEAST_THICK = 32.0f;
constexpr float MAP_LEDGE_LEAST_WIDTH = 64.0f;
constexpr float GRASS_BAND = 24.0f;
// A crate's size, a boulder's half width and height at size 1 and its least size, and the mark
// of a mechanism that stands in one place.
constexpr float MAP_CRATE = 64.0f;
constexpr float ROCK_HALF_WIDTH = 44.0f;
constexpr float MAP_ROCK_HEIGHT = 56.0f;
constexpr float ROCK_LEAST_SIZE = 0.25f;
constexpr float MARK_HALF_WIDTH = 24.0f;
constexpr float MARK_HEIGHT = 48.0f;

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

// What a thing shows on the map.
struct Marks {
    Canvas& canvas;
    const LevelDescription& level;
    uint32_t grass;

    void operator()(const Pool& pool) const { area(pool.x, pool.width, pool.depth, liquidColour(pool.liquid)); }
    void operator()(const Ice& ice) const { area(ice.x, ice.width, ice.height, ICE); }
    void operator()(const Brambles& brambles) const { area(brambles.x, brambles.width, brambles.height, BRAMBLES); }
    // The ground's own shapes as the ground is drawn: an edge over grass over earth.
    void operator()(const Ledge& ledge) const {
        const float thick = std::max(ledge.thick, MAP_LEDGE_LEAST_THICK);
        const float right = ledge.x + std::max(ledge.width, MAP_LEDGE_LEAST_WIDTH);
        canvas.fill(ledge.x, ledge.top - thick, right, ledge.top, EARTH);
        canvas.fill(ledge.x, ledge.top - GRASS_BAND, right, ledge.top, grass);
        canvas.line(ledge.x, ledge.top, right, ledge.top, EDGE);
    }
    void operator()(const Crates& crates) const {
        const float ground = groundTop(level, crates.x);
        const float columns = static_cast<float>(std::max(1, crates.columns));
        const float rows = static_cast<float>(std::max(1, crates.rows));
        canvas.fill(crates.x, ground, crates.x + MAP_CRATE * columns, ground + MAP_CRATE * rows, CRATES);
    }
    void operator()(const Rock& rock) const {
        const float ground = groundTop(level, rock.x);
        const float size = std::max(rock.size, ROCK_LEAST_SIZE);
        canvas.fill(rock.x - ROCK_HALF_WIDTH * size, ground, rock.x + ROCK_HALF_WIDTH * size,
                    ground + MAP_ROCK_HEIGHT * size, ROCK);
    }
    void operator()(const Platform& platform) const {
        const float base = groundTop(level, platform.x) + platform.above;
        canvas.line(platform.x, base, platform.x + platform.run, base + platform.rise, MECHANISM);
    }
    void operator()(const Rotator& rotator) const { across(rotator.x, rotator.above, rotator.width); }
    void operator()(const Seesaw& seesaw) const { across(seesaw.x, seesaw.above, seesaw.width); }
    void operator()(const Springboard& board) const { stand(board.x); }
    void operator()(const Geyser& geyser) const { stand(geyser.x); }
    void operator()(const Drawbridge& bridge) const { stand(bridge.x); }
    void operator()(const Telescope& telescope) const { stand(telescope.x); }
    // Creatures, apples and the pig move, and the minimap overlay shows the ones it follows by
    // icons of its own; nothing else shows.
    void operator()(const auto&) const {}

    // An area over the ground under it.
    void area(float x, float width, float height, uint32_t colour) const {
        const float low = areaFloor(level, x, width);
        canvas.fill(x, low - AREA_MARK_BELOW, x + std::max(width, AREA_LEAST_WIDTH),
                    low + std::max(height, AREA_MARK_LEAST), colour);
    }
    // A mechanism that stands in one place.
    void stand(float x) const {
        const float ground = groundTop(level, x);
        canvas.fill(x - MARK_HALF_WIDTH, ground, x + MARK_HALF_WIDTH, ground + MARK_HEIGHT, MECHANISM);
    }
    // A plank across its pivot.
    void across(float x, float above, float width) const {
        const float base = groundTop(level, x) + above;
        canvas.line(x - width * 0.5f, base, x + width * 0.5f, base, MECHANISM);
    }
};

} // namespace

std::vector<uint32_t> paintMinimap(const LevelDescription& level, const Area& area) {
    std::vector<uint32_t> pixels(static_cast<size_t>(MINIMAP_WIDTH) * MINIMAP_HEIGHT, 0u);
    const float width = area.right - area.left;
    const float height = area.top - area.bottom;
    if (!(width > 0.0f) || !(height > 0.0f))
        return pixels;
    const uint32_t grass = grassOf(level.season);
    for (int px = 0; px < MINIMAP_WIDTH; ++px) {
        const float x = area.left + (static_cast<float>(px) + 0.5f) / MINIMAP_WIDTH * width;
        const float top = groundTop(level, x);
        // Row 0 is the top of the area.
        const int row = static_cast<int>(std::floor((area.top - top) / height * MINIMAP_HEIGHT));
        for (int py = std::max(row, 0); py < MINIMAP_HEIGHT; ++py) {
            const int depth = py - row;
            pixels[static_cast<size_t>(py) * MINIMAP_WIDTH + px] = depth < 1 ? EDGE : (depth < 6 ? grass : EARTH);
        }
    }

    // What stands in the level and stays where it was put: its areas over the ground, and its
    // mechanisms as dark marks. Creatures, apples and the pig move, and the minimap overlay
    // shows the ones it follows by icons of its own.
    Canvas canvas(pixels, area);
    const Marks marks{canvas, level, grass};
    for (const Thing& thing : level.things)
        std::visit(marks, thing);
    return pixels;
}

} // namespace levelgen
