#pragma once
// The six fonts of the game as its loader builds them, read from the game's own load list: their
// glyph sheets in the main archive with the first code of each (-1 continues after the previous
// sheet's glyphs; the tiny font starts at 33), the texture flags of the sheets, and the settings
// the list gives each font (blank width, glyph spacing, accent lifts, cache, composed letters).
// A test that drew with other settings would show texts as no player sees them.
#include <cstring>
#include <string>
#include <vector>

#include "app/LoadListKinds.h"
#include "render/FontQuad.h"

namespace u3test {

struct FontSheet {
    std::string path;
    int firstCode;
};

struct GameFont {
    std::string name;
    int flags;
    std::vector<FontSheet> sheets;
    FontSettings settings;
    bool composite() const { return settings.composite; }
};

namespace gamefonts {

struct ListedTexture {
    const char* name;
    const char* file;
    int flags;
};

inline void addSheets(std::vector<std::pair<const char*, int>>&) {}
template <typename... Rest>
void addSheets(std::vector<std::pair<const char*, int>>& out, const char* texture, int firstCode, Rest... rest) {
    out.push_back({texture, firstCode});
    addSheets(out, rest...);
}

} // namespace gamefonts

inline const std::vector<GameFont>& gameFonts() {
    static const std::vector<GameFont> fonts = [] {
        std::vector<gamefonts::ListedTexture> textures;
        std::vector<GameFont> out;
        auto textureOf = [&](const char* name) -> const gamefonts::ListedTexture* {
            for (const gamefonts::ListedTexture& t : textures)
                if (!strcmp(t.name, name))
                    return &t;
            return nullptr;
        };
#define U3_LOAD_ITEM(kind, when, name, file, flags, ...)                                                               \
    if ((kind) == LOAD_TEXTURE && (when) == WHEN_ALWAYS)                                                               \
        textures.push_back({name, file, flags});
#define U3_LOAD_FONT(when, name, space, spacing, raiseUpper, raiseLower, cache, fill, composite, count, ...)           \
    if ((when) == WHEN_ALWAYS) {                                                                                       \
        std::vector<std::pair<const char*, int>> sources;                                                              \
        gamefonts::addSheets(sources, __VA_ARGS__);                                                                    \
        GameFont font{name, 0, {}, {space, spacing, raiseUpper, raiseLower, cache, fill, composite}};                  \
        for (const auto& [texture, firstCode] : sources)                                                               \
            if (const gamefonts::ListedTexture* t = textureOf(texture)) {                                              \
                font.flags = t->flags;                                                                                 \
                font.sheets.push_back({t->file, firstCode});                                                           \
            }                                                                                                          \
        out.push_back(font);                                                                                           \
    }
#include "app/LoadList.inc"
#undef U3_LOAD_ITEM
#undef U3_LOAD_FONT
        return out;
    }();
    return fonts;
}

// Builds font as the loader builds f, each sheet's texture given by textureFor(path, flags).
template <typename TextureFor>
void buildGameFont(FontQuad& font, const GameFont& f, TextureFor textureFor) {
    std::vector<FontSheetSource> sheets;
    for (const FontSheet& sheet : f.sheets)
        sheets.push_back({textureFor(sheet.path, f.flags), sheet.firstCode});
    font.build(f.settings, sheets);
}

} // namespace u3test
