#pragma once
// The six fonts of the game as its loader builds them: their glyph sheets in the main archive
// with the first code of each (-1 continues after the previous sheet's glyphs; the tiny font
// starts at 33), the texture flags of the sheets, and whether the accented letters are
// composed from the sheets' accents.
#include <vector>

namespace u3test {

struct FontSheet {
    const char* path;
    int firstCode;
};

struct GameFont {
    const char* name;
    int flags;
    std::vector<FontSheet> sheets;
    bool composite;
};

inline const std::vector<GameFont>& gameFonts() {
    static const std::vector<GameFont> fonts = {
        {"fontTiny",
         10,
         {{"./gfx/font/font-tiny.tga", -1},
          {"./gfx/font/font-tiny-GUIsymbols.tga", 0},
          {"./gfx/font/font-tiny-editorsymbols.tga", 128}},
         false},
        {"fontSmall", 10, {{"./gfx/font/font-small.tga", 0}}, true},
        {"fontSmallOutline", 10, {{"./gfx/font/font-small-outline.tga", 0}}, true},
        {"fontMedium", 10, {{"./gfx/font/font-medium-1.tga", 0}, {"./gfx/font/font-medium-2.tga", -1}}, true},
        {"fontMediumOutline", 10, {{"./gfx/font/font-medium-outline.tga", 0}}, true},
        {"fontLarge",
         2,
         {{"./gfx/font/font-large-1.tga", 0},
          {"./gfx/font/font-large-2.tga", -1},
          {"./gfx/font/font-large-3.tga", -1},
          {"./gfx/font/font-large-4.tga", -1},
          {"./gfx/font/font-large-5.tga", -1}},
         true},
    };
    return fonts;
}

} // namespace u3test
