#pragma once
// The program's text font: a bitmap font whose glyphs are quads cut from font textures, in a
// table of 1,024 slots indexed by character code. Codes 0-255 are single bytes of a text;
// higher ones are written as the escape 0x1F, b1, b2. Texts of 4 bytes up to 255 pixels are
// drawn from a per-font cache of pre-rendered rows.
#include <vector>

#include "engine/UColor.h"
#include "engine/UString.h"
#include "object/QelBase.h"

class Quad;
class Renderable;
class Texture;
class FontQuadCacheEntry;

enum { NUMSYMBOLS = 1024 };

enum FontFlags {
    FONT_CENTER = 4,
    FONT_RIGHT = 8,
    FONT_VCENTER = 16,
    FONT_BOTTOM = 32,
    FONT_BASELINE = 64,
    FONT_NOCACHE = 128
};

struct FontSymbol {
    Quad* pQuad = nullptr; // the glyph; null for an empty slot (not owned)
    Quad* pAccentQuad = nullptr; // an accent drawn over it, or null
    int32_t spacing = 0;
    int32_t accentX = 0;
    int32_t accentY = 0;
};

struct TextSize {
    int width = 0;
    int height = 0;
};

// What a font's entry in the load list sets: the width of its blank, the spacing after each
// glyph of its sheets, how far accents are lifted over capitals and small letters (-1 keeps
// the font's default), its string cache, and whether accented letters are composed.
struct FontSettings {
    int spaceWidth = -1;
    int spacing = 1;
    int raiseUpper = -1;
    int raiseLower = -1;
    bool useCache = true;
    bool cacheFill = false;
    bool composite = false;
};

// A glyph sheet of a font and the code of its first glyph (-1 continues after the last).
struct FontSheetSource {
    Texture* texture;
    int firstCode;
};

class FontQuad : public QelBase {
    U3_DECLARE_CLASS()
public:
    FontQuad();
    ~FontQuad() override;

    void onQELmodeChange(int from, int to) override;

    // Sets the font up as the loader does: settings first (the spacing goes with each glyph
    // as it is taken), then the sheets in order, then the composed letters.
    void build(const FontSettings& settings, const std::vector<FontSheetSource>& sheets);
    // Takes the texture's skins as the next glyphs, from firstCode on (-1 continues).
    void addSourceTexture(Texture* texture, int firstCode);
    void setCompositeChar(uint16_t c, uint16_t base, uint16_t accent, int dx, int dy);
    void setupCompositeChars();

    // The code at pos; for an escape, pos moves to its last byte. A code of NUMSYMBOLS or more,
    // or an escape cut off by the end of the text, has no slot: the result is then
    // NUMSYMBOLS, which draws and measures as nothing.
    uint16_t decodeChar(const UString& text, uint32_t& pos) const;
    TextSize getCharSize(uint16_t code) const;
    // With a limit: stops at the first character that does not fit and stores its byte index.
    TextSize getTextSize(const UString& text, int* limit = nullptr) const;
    TextSize getTextSizeWithMarkup(const UString& text) const;

    void draw(Renderable* r, int flags, const UString& text);
    void drawClipped(Renderable* r, int flags, const UString& text, int maxWidth);
    void drawShadowed(Renderable* r, int flags, const UString& text, float dx, float dy, float dz, UColor shadowColour);
    void drawAt(float x, float y, float z, UColor colour, int flags, const UString& text);
    void drawShadowedAt(float x, float y, float z, UColor colour, int flags, const UString& text, float dx, float dy,
                        float dz, UColor shadowColour);
    void drawAccents(Renderable* r, const UString& text);

    // The string cache.
    FontQuadCacheEntry* getCacheEntry(const UString& text);
    FontQuadCacheEntry* findFreeCacheEntry();
    void dropCache();

    int32_t defaultWidth = 4;
    int32_t defaultSpacing = 1;
    int32_t maxHeight = 0;
    int32_t capHeight = 0;
    int32_t accentRaiseUpper = 0;
    int32_t accentRaiseLower = 0;
    bool bUseCache = true;
    bool bCacheClearWhite = false;
    FontSymbol symbolData[NUMSYMBOLS];
    QelBase cacheTextures;
    QelBase cacheEntries;
    int32_t cacheTTLframes = 2;
    uint16_t nextSymbolToLoad = 33;

private:
    void updateMetrics();
    bool cacheAllowed(int flags, const UString& text) const;
};
