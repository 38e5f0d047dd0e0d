// The names of the four arrow keys are single glyph codes of the fonts: every glyph sheet of the
// shipped archive that holds those codes must draw, at the code of each key's name, an arrow
// that points the key's way.
#include <gtest/gtest.h>

#include <string>

#include "ArrowShape.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/MemoryIniFile.h"
#include "language/Language.h"

namespace {

using u3test::Arrow;

TEST(ArrowGlyphs, EveryFontDrawsTheArrowKeysNamesAsArrowsPointingTheirWay) {
    Language language;
    language.setCurrentLanguage(0);
    struct Key {
        Language::StringsEnum name;
        Arrow way;
    } keys[] = {
        {Language::DIK_LEFT, Arrow::LEFT},
        {Language::DIK_RIGHT, Arrow::RIGHT},
        {Language::DIK_UP, Arrow::UP},
        {Language::DIK_DOWN, Arrow::DOWN},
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
            const int left = table.getInt(skin, "left"), top = table.getInt(skin, "top");
            const Arrow drawn =
                u3test::arrowIn([&](int x, int y) { return (image.pixelRow(top + y)[left + x] >> 24) >= 128; },
                                table.getInt(skin, "width"), table.getInt(skin, "height"));
            EXPECT_EQ(drawn, k.way) << Language::getIdName(k.name) << " (code " << code << ") points "
                                    << u3test::arrowName(drawn) << ", not " << u3test::arrowName(k.way);
        }
    }
}

} // namespace
