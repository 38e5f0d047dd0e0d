// The names of the four arrow keys are single glyph codes of the fonts: every glyph sheet of the
// shipped archive that holds those codes must draw, at the code of each key's name, an arrow
// that points the key's way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/MemoryIniFile.h"
#include "language/Language.h"

namespace {

enum Direction { NONE, LEFT, RIGHT, UP, DOWN };

const char* directionName(Direction d) {
    static const char* names[] = {"none", "left", "right", "up", "down"};
    return names[d];
}

// Which way the arrow in a glyph cell points. An arrow is longer than it is thick; its head is
// the widest part across its length and stands at the end it points to.
Direction arrowIn(const MemoryImageFile& sheet, int left, int top, int width, int height) {
    auto covered = [&](int x, int y) {
        uint32_t pixel = const_cast<MemoryImageFile&>(sheet).pixelRow(top + y)[left + x];
        return (pixel >> 24) >= 128;
    };
    int x0 = width, x1 = -1, y0 = height, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (covered(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return NONE;
    const bool horizontal = x1 - x0 > y1 - y0;
    // The thickness across the length at each step along it, and where it is greatest.
    const int length = horizontal ? x1 - x0 + 1 : y1 - y0 + 1;
    int widest = 0, at = 0;
    for (int i = 0; i < length; ++i) {
        int across = 0;
        if (horizontal) {
            for (int y = y0; y <= y1; ++y)
                across += covered(x0 + i, y);
        } else {
            for (int x = x0; x <= x1; ++x)
                across += covered(x, y0 + i);
        }
        if (across > widest) {
            widest = across;
            at = i;
        }
    }
    const bool nearStart = at < length / 2;
    if (horizontal)
        return nearStart ? LEFT : RIGHT;
    return nearStart ? UP : DOWN; // rows run from the top
}

TEST(ArrowGlyphs, EveryFontDrawsTheArrowKeysNamesAsArrowsPointingTheirWay) {
    Language language;
    language.setCurrentLanguage(0);
    struct Key {
        Language::StringsEnum name;
        Direction way;
    } keys[] = {
        {Language::DIK_LEFT, LEFT},
        {Language::DIK_RIGHT, RIGHT},
        {Language::DIK_UP, UP},
        {Language::DIK_DOWN, DOWN},
    };
    // The sheets that hold the symbol codes, each with the code of its first glyph.
    struct Sheet {
        const char* file;
        int firstCode;
    } sheets[] = {
        {"./gfx/font/font-tiny-GUIsymbols.tga", 0}, {"./gfx/font/font-small.tga", 0},
        {"./gfx/font/font-small-outline.tga", 0},   {"./gfx/font/font-medium-1.tga", 0},
        {"./gfx/font/font-medium-outline.tga", 0},  {"./gfx/font/font-large-1.tga", 0},
    };
    FileManager files;
    files.useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat");
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.file);
        ASSERT_TRUE(files.exists(s.file));
        MemoryImageFile image(s.file, false);
        MemoryIniFile table(UString(s.file) + ".ini");
        for (const Key& k : keys) {
            const std::string name = language.getText(k.name);
            ASSERT_EQ(name.size(), 1u) << Language::getIdName(k.name);
            const int code = static_cast<unsigned char>(name[0]);
            const UString skin = formatString("Skin %d", code - s.firstCode);
            const Direction drawn = arrowIn(image, table.getInt(skin, "left"), table.getInt(skin, "top"),
                                            table.getInt(skin, "width"), table.getInt(skin, "height"));
            EXPECT_EQ(drawn, k.way) << Language::getIdName(k.name) << " (code " << code << ") points "
                                    << directionName(drawn) << ", not " << directionName(k.way);
        }
    }
}

} // namespace
