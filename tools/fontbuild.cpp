// Makes the game's fonts: rasterises a TrueType font with FreeType into glyph sheets (32-bit TGA,
// white glyphs whose alpha is the coverage, optionally with a black rim) and writes each sheet's
// skin table, one skin per glyph in code order.
//
//   u3_fontbuild <TrueType font> <load list> <output folder> <code-page output folder>
//
// The load list (data/manifest.txt) names the code page of the test code-page archive; its
// folder gets page 1 of four of the five code-page font families (small, small outline,
// medium, medium outline; none of the large font), Greek letters from code 256 on, so that
// the loader's code-page steps have sheets to find and a family to miss.
//
// Every glyph of a font has the same height (ascent plus descent), so that texts line up.
// Sheets are at most 256 × 256; a font whose glyphs do not fit continues on further sheets,
// which the loader adds one after another. Codes follow Windows code page 1252: the sheets of
// the text fonts run from code 0 with the menu symbols at codes 1 to 10, a placeholder at 32
// (the font skips it), the printable range, the accents and the Latin-1 letters; code 127
// carries a dotless i, the base of the accented i. The medium font, in which the level editor's
// property sheet writes a switch's value as code 13 (off) or 14 (on), draws those two codes as an
// empty and a ticked box.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Manifest.h"
#include "TgaWriter.h"

namespace fs = std::filesystem;

namespace {

const int SHEET = 256;
const int GAP = 1; // transparent pixels between glyphs

[[noreturn]] void fail(const std::string& message) {
    fprintf(stderr, "u3_fontbuild: %s\n", message.c_str());
    exit(1);
}

// Unicode of the code page 1252 codes 128 to 159 (0 where the code page has none).
const uint32_t CP1252_HIGH[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The menu symbols at codes 1 to 10: check mark, cross (before the captions of Cancel and Quit),
// the left, right, up and down arrows (the key names of the arrow keys are these four codes in
// this order), decrease, increase, back, next.
const uint32_t MENU_SYMBOLS[10] = {0x2713, 0x2716, 0x2190, 0x2192, 0x2191, 0x2193, 0x2212, 0x002B, 0x25C0, 0x25B6};

// The character a code stands for; 0 for none (an empty glyph of the space's width).
uint32_t unicodeOf(int code) {
    if (code >= 1 && code <= 10)
        return MENU_SYMBOLS[code - 1];
    if (code < 32)
        return 0;
    if (code == 127)
        return 0x0131; // dotless i
    if (code >= 128 && code < 160)
        return CP1252_HIGH[code - 128];
    return (uint32_t)code; // ASCII and Latin-1
}

struct Glyph {
    int width = 0;
    std::vector<uint8_t> alpha; // width × cell height
    std::vector<uint8_t> white; // 255 where the glyph itself is, for fonts with a rim
};

struct CodeRange {
    int first, last;
};

// The dark rim drawn into a font's glyphs, which makes white letters read over any background;
// a tinted text keeps its rim, darkened by the same colour.
enum class Rim {
    NONE,
    // One pixel all round.
    OUTLINE,
    // One pixel to the right and below: a shadow, which a font drawn with no glyph spacing pays
    // for with one column.
    SHADOW,
    // One pixel to the right and two below, the second one half as strong: a shadow that still
    // shows where the text is drawn at half its size, and that takes no more of a word's gap.
    DEEP_SHADOW,
};

// How wide a glyph's cell is, which with the font's glyph spacing is how far the next glyph
// starts.
enum class Cell {
    // The font's own advance (or the ink where it reaches further), with the rim added.
    ADVANCE,
    // The ink and its rim, with `tracking` transparent columns shared out on both sides: the
    // letters stand as far apart as the rim and the tracking make them, so that a blank is
    // clearly wider. Digits keep the font's one advance, so that figures counting up stay put.
    INK,
};

struct FontSpec {
    std::string name; // sheet file name without the number and extension
    int pixelSize; // FreeType pixel size
    Rim rim;
    std::vector<CodeRange> sheets; // the codes of each sheet; several sheets are numbered from 1
    uint32_t unicodeBase = 0; // 0: the codes are code page 1252; else code c is unicodeBase + c
    bool numbered = false; // numbered from 1 even with one sheet
    // Transparent columns on each side of every glyph, which a font drawn with a negative glyph
    // spacing takes back.
    int pad = 0;
    Cell cell = Cell::ADVANCE;
    int tracking = 0;
    bool switchMarks = false; // codes 13 and 14 are the switch marks, off and on
};

class Rasteriser {
public:
    explicit Rasteriser(const std::string& path) {
        if (FT_Init_FreeType(&library))
            fail("cannot start FreeType");
        if (FT_New_Face(library, path.c_str(), 0, &face))
            fail("cannot read font '" + path + "'");
    }
    ~Rasteriser() {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }

    void setSize(const FontSpec& spec) {
        FT_Set_Pixel_Sizes(face, 0, (FT_UInt)spec.pixelSize);
        ascent = (int)(face->size->metrics.ascender >> 6);
        descent = (int)(-face->size->metrics.descender >> 6);
        rim = spec.rim;
        rimBefore = rim == Rim::OUTLINE ? 1 : 0; // columns left of the ink, rows above it
        rimRight = rim == Rim::NONE ? 0 : 1; // columns right of the ink
        rimBelow = rim == Rim::NONE ? 0 : rim == Rim::DEEP_SHADOW ? 2 : 1; // rows below it
        pad = spec.pad;
        cell = spec.cell;
        tracking = spec.tracking;
        height = ascent + descent + rimBefore + rimBelow;
        spaceWidth = std::max(2, spec.pixelSize / 4);
        capHeight = FT_Load_Char(face, 'H', FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) ? spec.pixelSize * 3 / 4
                                                                                    : face->glyph->bitmap_top;
    }

    Glyph render(uint32_t unicode) {
        Glyph g;
        FT_UInt index = unicode ? FT_Get_Char_Index(face, unicode) : 0;
        if (!index || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) {
            g.width = spaceWidth + rimBefore + rimRight + 2 * pad;
            g.alpha.assign((size_t)g.width * (size_t)height, 0);
            g.white = g.alpha;
            return g;
        }
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int advance = (int)(slot->advance.x >> 6);
        const int inkLeft = slot->bitmap_left, inkRight = slot->bitmap_left + (int)bitmap.width;
        // The cell's columns in the glyph's own coordinates (the pen at 0), before the padding.
        int left, right;
        const bool ink = cell == Cell::INK && bitmap.width > 0; // a blank keeps its advance
        if (ink && !(unicode >= '0' && unicode <= '9')) {
            left = inkLeft - rimBefore - tracking / 2;
            right = inkRight + rimRight + (tracking - tracking / 2);
        } else if (ink) {
            left = std::min(0, inkLeft - rimBefore);
            right = std::max(advance, inkRight + rimRight);
        } else {
            left = std::min(0, inkLeft) - rimBefore;
            right = std::max(advance, inkRight) + rimRight;
        }
        g.width = std::max(1, right - left) + 2 * pad;
        g.white.assign((size_t)g.width * (size_t)height, 0);
        for (int y = 0; y < (int)bitmap.rows; ++y) {
            int row = ascent - slot->bitmap_top + y + rimBefore;
            if (row < 0 || row >= height)
                continue;
            for (int x = 0; x < (int)bitmap.width; ++x) {
                int column = slot->bitmap_left - left + x + pad;
                if (column >= 0 && column < g.width)
                    g.white[(size_t)row * (size_t)g.width + (size_t)column] =
                        bitmap.buffer[(size_t)y * (size_t)bitmap.pitch + (size_t)x];
            }
        }
        addRim(g);
        return g;
    }

    // A switch mark, off (an empty box) or on (the box ticked): a square as tall as the capitals,
    // standing on the baseline, with a tick as thick as a letter's stem whose long stroke reaches
    // past the box's upper right corner, so that on and off stay apart where the sheet draws its
    // rows at half size. The box's edges lie on whole pixels; the tick is smoothed by coverage.
    // Both marks are equally wide, so that a value does not move when it changes.
    Glyph renderSwitchMark(bool on) {
        const int side = capHeight, stroke = std::max(2, capHeight / 6), bearing = std::max(1, capHeight / 7);
        const float halfTick = (float)capHeight / 10.0f;
        const int overhang = (int)std::lround(halfTick); // columns of the tick right of the box
        Glyph g;
        g.width = rimBefore + bearing + side + overhang + bearing + rimRight + 2 * pad;
        g.white.assign((size_t)g.width * (size_t)height, 0);
        const int left = pad + rimBefore + bearing, top = rimBefore + ascent - side;
        // The tick in the box's coordinates (x right, y down from its top left corner): a short
        // stroke down to the right, then a long one up to the right.
        const float s = (float)side;
        const float tick[3][2] = {{0.24f * s, 0.46f * s}, {0.45f * s, 0.70f * s}, {1.00f * s, -0.14f * s}};
        const int SUB = 8; // samples a pixel, each way
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < g.width; ++x) {
                int hits = 0;
                for (int sy = 0; sy < SUB; ++sy)
                    for (int sx = 0; sx < SUB; ++sx) {
                        const float px = (float)(x - left) + ((float)sx + 0.5f) / SUB;
                        const float py = (float)(y - top) + ((float)sy + 0.5f) / SUB;
                        const bool inBox = px >= 0 && py >= 0 && px < s && py < s;
                        const bool inHole = px >= stroke && py >= stroke && px < s - stroke && py < s - stroke;
                        bool inTick = false;
                        for (int i = 0; on && i < 2 && !inTick; ++i)
                            inTick = distanceToSegment(px, py, tick[i], tick[i + 1]) <= halfTick;
                        hits += (inBox && !inHole) || inTick;
                    }
                g.white[(size_t)y * (size_t)g.width + (size_t)x] = (uint8_t)(hits * 255 / (SUB * SUB));
            }
        addRim(g);
        return g;
    }

    int height = 0;

private:
    // The rim: the coverage spread by one pixel in every direction, or to the right by one and
    // down by one or two, the second at half strength.
    void addRim(Glyph& g) const {
        g.alpha = g.white;
        if (rim == Rim::NONE)
            return;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < g.width; ++x) {
                int m = 0;
                for (int dy = -rimBelow; dy <= rimBefore; ++dy)
                    for (int dx = -rimRight; dx <= rimBefore; ++dx) {
                        int yy = y + dy, xx = x + dx;
                        if (yy < 0 || yy >= height || xx < 0 || xx >= g.width)
                            continue;
                        const int c = g.white[(size_t)yy * (size_t)g.width + (size_t)xx];
                        m = std::max(m, std::max(std::abs(dx), std::abs(dy)) > 1 ? c / 2 : c);
                    }
                g.alpha[(size_t)y * (size_t)g.width + (size_t)x] = (uint8_t)m;
            }
    }

    static float distanceToSegment(float px, float py, const float a[2], const float b[2]) {
        const float dx = b[0] - a[0], dy = b[1] - a[1];
        const float t = std::clamp(((px - a[0]) * dx + (py - a[1]) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(px - a[0] - t * dx, py - a[1] - t * dy);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int capHeight = 0; // how far the capital H reaches above the baseline
    int ascent = 0, descent = 0, rimBefore = 0, rimRight = 0, rimBelow = 0, pad = 0, tracking = 0, spaceWidth = 2;
    Rim rim = Rim::NONE;
    Cell cell = Cell::ADVANCE;
};

// Lays the glyphs of each sheet's codes out in rows; a sheet they do not fit is an error.
void buildFont(Rasteriser& raster, const FontSpec& spec, const std::string& folder) {
    raster.setSize(spec);
    const int h = raster.height;
    for (size_t sheet = 0; sheet < spec.sheets.size(); ++sheet) {
        std::vector<uint32_t> pixels((size_t)SHEET * SHEET, 0);
        std::string table;
        int x = 0, y = 0, skin = 0;
        for (int code = spec.sheets[sheet].first; code <= spec.sheets[sheet].last; ++code, ++skin) {
            Glyph g = spec.switchMarks && !spec.unicodeBase && (code == 13 || code == 14)
                          ? raster.renderSwitchMark(code == 14)
                          : raster.render(spec.unicodeBase ? spec.unicodeBase + (uint32_t)code : unicodeOf(code));
            if (x + g.width > SHEET) {
                x = 0;
                y += h + GAP;
            }
            if (y + h > SHEET)
                fail("the glyphs of '" + spec.name + "' sheet " + std::to_string(sheet + 1) + " do not fit");
            for (int gy = 0; gy < h; ++gy)
                for (int gx = 0; gx < g.width; ++gx) {
                    size_t i = (size_t)gy * (size_t)g.width + (size_t)gx;
                    uint32_t a = g.alpha[i];
                    // White where the glyph is, black in its rim; the alpha is the coverage.
                    uint32_t level = a ? (uint32_t)g.white[i] * 255u / a : 0u;
                    pixels[(size_t)(y + gy) * SHEET + (size_t)(x + gx)] = level | level << 8 | level << 16 | a << 24;
                }
            table += "[Skin " + std::to_string(skin) + "]\nleft=" + std::to_string(x) + "\ntop=" + std::to_string(y) +
                     "\nwidth=" + std::to_string(g.width) + "\nheight=" + std::to_string(h) + "\n\n";
            x += g.width + GAP;
        }
        int used = std::min(SHEET, y + h);
        pixels.resize((size_t)used * SHEET);
        std::string number = spec.sheets.size() > 1 || spec.numbered ? "-" + std::to_string(sheet + 1) : "";
        std::string file = folder + "/" + spec.name + number + ".tga";
        if (!writeTga(file, SHEET, used, pixels))
            fail("cannot write '" + file + "'");
        std::ofstream t(file + ".ini", std::ios::trunc);
        t << table;
        if (!t)
            fail("cannot write '" + file + ".ini'");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: u3_fontbuild <TrueType font> <load list> <output folder> <code-page output folder>\n");
        return 2;
    }
    manifest::Manifest list;
    std::string error;
    if (!manifest::read(argv[2], list, error))
        fail(error);
    auto word = list.settings.find("codepageWord");
    if (word == list.settings.end())
        fail("the load list sets no codepageWord");
    std::string folder = std::string(argv[3]) + "/gfx/font";
    fs::create_directories(folder);
    Rasteriser raster(argv[1]);
    // The sheets the loader expects, each with the codes it holds.
    const FontSpec fonts[] = {
        // The tiny font: printable ASCII from 33 on; its menu symbols are loaded at 0 and its
        // editor symbols (the same arrows and signs) at 128.
        {.name = "font-tiny", .pixelSize = 11, .rim = Rim::NONE, .sheets = {{33, 126}}},
        {.name = "font-tiny-GUIsymbols", .pixelSize = 9, .rim = Rim::NONE, .sheets = {{0, 10}}},
        {.name = "font-tiny-editorsymbols", .pixelSize = 9, .rim = Rim::NONE, .sheets = {{1, 10}}},
        // The small font is drawn over skies and panels alike (the overlays' titles and tables,
        // hints, the map's level titles, the end-of-level rows, which shrink to half size), the
        // medium one grey on light backgrounds and white while hovered: each carries a shadow.
        {.name = "font-small", .pixelSize = 12, .rim = Rim::DEEP_SHADOW, .sheets = {{0, 255}}},
        {.name = "font-small-outline", .pixelSize = 13, .rim = Rim::OUTLINE, .sheets = {{0, 255}}},
        {.name = "font-medium",
         .pixelSize = 19,
         .rim = Rim::SHADOW,
         .sheets = {{0, 127}, {128, 255}},
         .switchMarks = true},
        {.name = "font-medium-outline", .pixelSize = 15, .rim = Rim::OUTLINE, .sheets = {{0, 255}}},
        // The large font is drawn with a glyph spacing of -4: two columns each side give that
        // back, and the letters stand as close as their outlines and two columns make them.
        {.name = "font-large",
         .pixelSize = 30,
         .rim = Rim::OUTLINE,
         .sheets = {{0, 63}, {64, 111}, {112, 159}, {160, 207}, {208, 255}},
         .pad = 2,
         .cell = Cell::INK,
         .tracking = 2},
    };
    for (const FontSpec& f : fonts)
        buildFont(raster, f, folder);
    // The code-page sheets: the capital and small Greek letters (U+0391 on, 57 codes), drawn as
    // the sheets of their fonts are.
    std::string pageFolder = std::string(argv[4]) + "/gfx/font/" + word->second;
    fs::create_directories(pageFolder);
    std::vector<FontSpec> pages;
    for (const char* family : {"font-small", "font-small-outline", "font-medium", "font-medium-outline"}) {
        FontSpec page =
            *std::find_if(std::begin(fonts), std::end(fonts), [&](const FontSpec& f) { return f.name == family; });
        page.sheets = {{0, 56}};
        page.unicodeBase = 0x391;
        page.numbered = true;
        pages.push_back(page);
    }
    for (const FontSpec& f : pages)
        buildFont(raster, f, pageFolder);
    return 0;
}
