/*
 * Draws text as quads, one per character code, from a glyph table that build() fills out of the
 * skins of source textures. Measuring and drawing share decodeChar(), getCharSize() and the
 * per-glyph spacing, so a string takes up on screen the width it was measured at. draw() turns the
 * alignment flags into an offset and then draws glyph by glyph, through a cache entry, or as two
 * halves that go through draw() again. Accents are separate quads laid over their base letters.
 * The cache fills on demand and is dropped when the engine steps from mode 2 to mode 1.
 */
#include "render/FontQuad.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Logger.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "object/LiveChildren.h"
#include "render/FontQuadCacheEntry.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"

U3_IMPLEMENT_CLASS_NOFACTORY(FontQuad, QelBase)

namespace {

// Starts a three-byte sequence for codes from 256 up; any other byte is its own code.
const unsigned char ESCAPE = 0x1F;
const unsigned char COLOUR_MARKER = 0x1E;
const int MARKER_LENGTH = 8; // "{rrggbb}"

int truncated(float v) { return (int)v; }

// A temporary renderable drawn in the frame of another one: never culled, in its colour.
void prepareInFrameOf(Renderable& t, Renderable* r, V3 offset) {
    t.bSkipVisibility = true;
    t.postXform = r->xform;
    t.color = r->color;
    t.position = offset;
    t.updateVisuals();
}

} // namespace

FontQuad::FontQuad() {
    if (qel && qel->config)
        qel->config->configInt("FontQuad", "cacheTTLframes", cacheTTLframes, 0, 1000000);
}

FontQuad::~FontQuad() {
    qelLog("~FontQuad", "Cache usage: %d textures (%d entries).", cacheTextures.count(), cacheEntries.count());
    if (qel && !qel->bDebugLock) {
        for (FontQuadCacheEntry* entry : liveChildren<FontQuadCacheEntry>(&cacheEntries))
            qelLog("~FontQuad", "Contents: %s", entry->text.c_str());
    }
    // The cache rows go before the textures they show.
    cacheEntries.deleteAllChildren();
    cacheTextures.deleteAllChildren();
}

// changeQELmode moves one mode at a time, so a change from 2 to any lower mode passes through here
// as 2 to 1.
void FontQuad::onQELmodeChange(int from, int to) {
    if (from == 2 && to == 1)
        dropCache();
}

// Runs while changeQELmode walks the global object list, which tolerates deletions. The glyph
// table stays, so getCacheEntry() can fill entries again when a text is next drawn.
void FontQuad::dropCache() {
    cacheEntries.deleteChildren();
    cacheTextures.deleteChildren();
}

// The order matters: addSourceTexture() copies the default spacing into each slot, and the
// composites copy quads and spacing from slots already loaded. A negative space width or raise
// keeps the present value, while a negative spacing is taken as it is.
void FontQuad::build(const FontSettings& settings, const std::vector<FontSheetSource>& sheets) {
    if (settings.spaceWidth >= 0)
        defaultWidth = settings.spaceWidth;
    defaultSpacing = settings.spacing;
    if (settings.raiseUpper >= 0)
        accentRaiseUpper = settings.raiseUpper;
    if (settings.raiseLower >= 0)
        accentRaiseLower = settings.raiseLower;
    bUseCache = settings.useCache;
    bCacheClearWhite = settings.cacheFill;
    for (const FontSheetSource& sheet : sheets)
        addSourceTexture(sheet.texture, sheet.firstCode);
    if (settings.composite)
        setupCompositeChars();
}

// Gives the skins consecutive codes; a firstCode of -1 carries on after the previous sheet. The
// skin that falls on code 32 is passed over but still counted: three skins from code 31 fill 31
// and 33, and the space keeps no quad and takes defaultWidth.
void FontQuad::addSourceTexture(Texture* texture, int firstCode) {
    if (firstCode != -1)
        nextSymbolToLoad = (uint16_t)firstCode;
    for (Skin* skin : texture->skins) {
        if (nextSymbolToLoad != 32) {
            if (!(nextSymbolToLoad < NUMSYMBOLS))
                qelFatalAssert("addSourceTexture", __FILE__, __LINE__, "Assertion failed.",
                               "nextSymbolToLoad<NUMSYMBOLS");
            FontSymbol& slot = symbolData[nextSymbolToLoad];
            // The cast is unchecked, so every skin of a source sheet must be a Quad.
            slot.pQuad = static_cast<Quad*>(skin);
            skin->setOrigin(7);
            slot.spacing = defaultSpacing;
        }
        ++nextSymbolToLoad;
    }
    updateMetrics();
}

// Heights are cut to whole pixels. The capital height comes from the first of 'A', 'a' and '0'
// that has a quad; with none of them loaded it keeps its former value.
void FontQuad::updateMetrics() {
    maxHeight = 0;
    for (const FontSymbol& s : symbolData)
        if (s.pQuad)
            maxHeight = std::max(maxHeight, truncated(s.pQuad->height));
    for (int code : {'A', 'a', '0'}) {
        if (symbolData[code].pQuad) {
            capHeight = truncated(symbolData[code].pQuad->height);
            break;
        }
    }
}

// Builds a code from the quads of two loaded ones. A dx or dy of -999 asks for automatic placing,
// so it cannot be used as a real offset. The accent is required, but a missing base counts as
// width 0.
void FontQuad::setCompositeChar(uint16_t c, uint16_t base, uint16_t accent, int dx, int dy) {
    FontSymbol& slot = symbolData[c];
    slot.pQuad = symbolData[base].pQuad;
    slot.pAccentQuad = symbolData[accent].pQuad;
    if (!slot.pAccentQuad)
        qelFatalAssert("setCompositeChar", __FILE__, __LINE__, "Assertion failed.", "symbolData[c].pAccentQuad!=NULL");
    float baseWidth = slot.pQuad ? slot.pQuad->width : 0.0f;
    // Centres the accent over the base: widths 9 and 4 give (1 + 9 - 4) * 0.5 = 3.
    if (dx == -999)
        dx = (int)((1.0 + baseWidth - slot.pAccentQuad->width) * 0.5);
    if (dy == -999) {
        bool lower = (base >= 'a' && base <= 'z') || base == 127;
        int raise = lower ? accentRaiseLower : accentRaiseUpper;
        // With a raise of 2 and an accent 3 pixels high this gives -2 + 3 + 1 = 2.
        dy = (int)(-raise + slot.pAccentQuad->height + 1.0);
    }
    slot.accentX = dx;
    slot.accentY = dy;
    // Width and spacing both come from the base, so an accented letter advances exactly as the
    // plain one does.
    slot.spacing = symbolData[base].spacing;
}

void FontQuad::setupCompositeChars() {
    const int AUTO = -999;
    const int grave = 96, acute = 180, circumflex = 136, tilde = 152, diaeresis = 168, ring = 176, cedilla = 184;
    struct Group {
        int first;
        int base;
        std::initializer_list<int> accents;
    };
    const Group groups[] = {
        {159, 'Y', {diaeresis}},
        {192, 'A', {grave, acute, circumflex, tilde, diaeresis, ring}},
        {199, 'C', {cedilla}},
        {200, 'E', {grave, acute, circumflex, diaeresis}},
        {204, 'I', {grave, acute, circumflex, diaeresis}},
        {209, 'N', {tilde}},
        {210, 'O', {grave, acute, circumflex, tilde, diaeresis}},
        {217, 'U', {grave, acute, circumflex, diaeresis}},
        {221, 'Y', {acute}},
        {224, 'a', {grave, acute, circumflex, tilde, diaeresis, ring}},
        {231, 'c', {cedilla}},
        {232, 'e', {grave, acute, circumflex, diaeresis}},
        {236, 127, {grave, acute, circumflex, diaeresis}}, // the sheets carry a dotless i at 127
        {241, 'n', {tilde}},
        {242, 'o', {grave, acute, circumflex, tilde, diaeresis}},
        {249, 'u', {grave, acute, circumflex, diaeresis}},
        {253, 'y', {acute}},
        {255, 'y', {diaeresis}},
    };
    // Each group fills consecutive codes, one per accent: 192 is 'A' with grave, 193 'A' with
    // acute, up to 197 with ring. Glyphs that a sheet loaded at these codes are replaced.
    for (const Group& g : groups) {
        int c = g.first;
        for (int accent : g.accents) {
            // The cedilla is not raised like the other accents.
            int dy = accent == cedilla ? 0 : AUTO;
            setCompositeChar((uint16_t)c, (uint16_t)g.base, (uint16_t)accent, AUTO, dy);
            ++c;
        }
    }
}

// Leaves pos on the last byte it used, so that the caller's own ++pos reaches the next character.
// NUMSYMBOLS stands for "nothing" and must be tested before symbolData is indexed.
uint16_t FontQuad::decodeChar(const UString& text, uint32_t& pos) const {
    unsigned char b = (unsigned char)text[pos];
    if (b != ESCAPE)
        return b;
    if ((size_t)pos + 2 >= text.size()) {
        // An escape cut off by the end of the text: consumed, and nothing.
        pos = (uint32_t)text.size() - 1;
        return NUMSYMBOLS;
    }
    unsigned b1 = (unsigned char)text[pos + 1], b2 = (unsigned char)text[pos + 2];
    pos += 2;
    // Each byte carries seven bits: 0x1F 0x81 0x82 gives 256 + (1 * 128 + 2) = 386.
    unsigned code = 256 + (((b1 & 0x7F) << 7) | (b2 & 0x7F));
    return code < NUMSYMBOLS ? (uint16_t)code : (uint16_t)NUMSYMBOLS;
}

// A code without a quad still takes defaultWidth, but adds no height; "nothing" takes no room at
// all.
TextSize FontQuad::getCharSize(uint16_t code) const {
    if (code >= NUMSYMBOLS)
        return {0, 0};
    const FontSymbol& s = symbolData[code];
    if (!s.pQuad)
        return {defaultWidth, 0};
    return {truncated(s.pQuad->width), truncated(s.pQuad->height)};
}

namespace {

int spacingOf(const FontQuad& font, uint16_t code) { return code < NUMSYMBOLS ? font.symbolData[code].spacing : 0; }

} // namespace

// With a limit in pixels, stops at the first character that would pass it, replaces the limit by
// that character's byte index and returns the width before it. With advances of 10 and a limit of
// 25, the limit becomes 2 and the width 20. If the whole text fits, the limit is left in pixels.
TextSize FontQuad::getTextSize(const UString& text, int* limit) const {
    TextSize size;
    for (uint32_t pos = 0; pos < text.size(); ++pos) {
        uint32_t start = pos;
        uint16_t code = decodeChar(text, pos);
        TextSize c = getCharSize(code);
        int advance = c.width + spacingOf(*this, code);
        size.width += advance;
        size.height = std::max(size.height, c.height);
        if (limit && size.width > *limit) {
            *limit = (int)start;
            size.width -= advance;
            return size;
        }
    }
    return size;
}

// Sums the runs between colour markers, which take no width themselves. In "ab", a marker byte,
// "{ff0000}" and "cd", the marker is at 2 and the next run starts at 2 + 1 + 8 = 11.
TextSize FontQuad::getTextSizeWithMarkup(const UString& text) const {
    TextSize total;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t marker = text.find((char)COLOUR_MARKER, pos);
        size_t end = marker == UString::npos ? text.size() : marker;
        TextSize run = getTextSize(UString(text.substr(pos, end - pos)));
        total.width += run.width;
        total.height = std::max(total.height, run.height);
        if (marker == UString::npos)
            break;
        // The marker and its colour group; one cut short ends the text.
        pos = std::min(text.size(), marker + 1 + MARKER_LENGTH);
        if (pos == text.size())
            break;
    }
    return total;
}

bool FontQuad::cacheAllowed(int flags, const UString& text) const {
    QelGraphics* g = qel ? qel->graphics : nullptr;
    // The size is in bytes, so an escaped character counts as three.
    if (!bUseCache || (g && !g->bEnableFontCache) || (flags & FONT_NOCACHE) || text.size() < 4)
        return false;
    // Rows are maxHeight + 1 pixels high; a font taller than a cache texture has none.
    return maxHeight + 1 <= 256;
}

// The flags add up, and halves are integer divisions: a centred text 101 pixels wide moves left by
// 50.
void FontQuad::draw(Renderable* r, int flags, const UString& text) {
    V3 offset(0, 0, 0);
    int w = getTextSize(text).width;
    if (flags & FONT_RIGHT)
        offset.x -= (float)w;
    if (flags & FONT_CENTER)
        offset.x -= (float)(w / 2);
    if (flags & FONT_VCENTER)
        offset.y += (float)(maxHeight / 2);
    if (flags & FONT_BOTTOM)
        offset.y += (float)maxHeight;
    if (flags & FONT_BASELINE)
        offset.y += (float)capHeight;

    Renderable t;
    prepareInFrameOf(t, r, offset);

    if (!cacheAllowed(flags, text)) {
        // Must come before the loop: the accents are placed in t's frame, which already holds the
        // offset, and the loop gives t a new position for each glyph.
        drawAccents(&t, text);
        // Each glyph position replaces t's own and is relative to r, so the offset has to be
        // included again.
        float x = offset.x;
        for (uint32_t pos = 0; pos < text.size(); ++pos) {
            uint16_t code = decodeChar(text, pos);
            if (code < NUMSYMBOLS && symbolData[code].pQuad) {
                V3 at(x, offset.y, offset.z);
                t.set(symbolData[code].pQuad, &at, nullptr, nullptr);
                t.draw();
            }
            x += (float)(getCharSize(code).width + spacingOf(*this, code));
        }
    } else if (w < 256) {
        // Accents are drawn on every call, also when the text itself comes from the cache.
        drawAccents(&t, text);
        getCacheEntry(text)->draw(&t);
    } else {
        // Split in two so that both halves may be cached; never inside a multi-byte code.
        size_t length = text.size();
        size_t s = length / 2;
        auto splits = [&](size_t i) {
            unsigned char b = (unsigned char)text[i];
            // Relies on the two bytes after an escape having their high bit set. A single-byte
            // code of 0x80 or above looks the same and is passed over too.
            return b == ESCAPE || b < 0x80;
        };
        if (!splits(s)) {
            size_t found = 0;
            for (size_t i = s; i-- > 0;)
                if (splits(i)) {
                    found = i;
                    break;
                }
            // A split at 0 would leave the whole text in the second half, and draw() would call
            // itself without end. Otherwise both halves get shorter until they are narrow enough
            // for the cache or under four bytes.
            s = found == 0 ? length / 2 : found;
        }
        UString first(text.substr(0, s)), second(text.substr(s));
        draw(&t, 2, first);
        t.position.x += (float)getTextSize(first).width;
        // The nested draw() takes its frame from t.xform, so the move has to be worked into it
        // first.
        t.updateVisuals();
        draw(&t, 2, second);
    }
    t.pSkin = nullptr;
}

// Steps along the text exactly as draw() does, so each accent meets its letter. With advances of
// 11 and an accentX of 3, an accent on the third character lands at 22 + 3 = 25.
void FontQuad::drawAccents(Renderable* r, const UString& text) {
    Renderable t;
    prepareInFrameOf(t, r, V3(0, 0, 0));
    int x = 0;
    for (uint32_t pos = 0; pos < text.size(); ++pos) {
        uint16_t code = decodeChar(text, pos);
        if (code < NUMSYMBOLS && symbolData[code].pAccentQuad) {
            const FontSymbol& s = symbolData[code];
            V3 at((float)(x + s.accentX), (float)s.accentY, 0.0f);
            t.set(s.pAccentQuad, &at, nullptr, nullptr);
            t.draw();
        }
        x += getCharSize(code).width + spacingOf(*this, code);
    }
    t.pSkin = nullptr;
}

// Shortens the text from its end until it fits together with "...". Alignment applies to the
// shortened text, since draw() measures that one.
void FontQuad::drawClipped(Renderable* r, int flags, const UString& text, int maxWidth) {
    if (getTextSize(text).width <= maxWidth) {
        draw(r, flags, text);
        return;
    }
    int limit = maxWidth - getTextSize("...").width;
    // Turns limit from pixels into a byte count that ends between characters, so no escape
    // sequence is cut.
    getTextSize(text, &limit);
    // An empty text with a negative maxWidth leaves limit negative, because no character was
    // measured. When the dots alone are too wide, the count is 0 and only they are drawn.
    limit = std::clamp(limit, 0, (int)text.size());
    draw(r, flags, UString(text.substr(0, (size_t)limit)) + "...");
}

void FontQuad::drawShadowed(Renderable* r, int flags, const UString& text, float dx, float dy, float dz,
                            UColor shadowColour) {
    QelGraphics* g = qel ? qel->graphics : nullptr;
    if (g && g->bTextShadows) {
        V3 position = r->position;
        UColor colour = r->color;
        // The shadow is drawn first so that the text covers it. It borrows r itself, whose
        // position and colour are put back before the text is drawn.
        r->position += V3(dx, dy, dz);
        r->updateVisuals();
        r->color = shadowColour;
        draw(r, flags, text);
        r->position = position;
        r->updateVisuals();
        r->color = colour;
    }
    draw(r, flags, text);
}

void FontQuad::drawAt(float x, float y, float z, UColor colour, int flags, const UString& text) {
    Renderable t;
    V3 position(x, y, z);
    t.color = colour;
    // Without a skin, t serves only as the frame and colour that draw() reads.
    t.set(nullptr, &position, nullptr, nullptr);
    draw(&t, flags, text);
}

void FontQuad::drawShadowedAt(float x, float y, float z, UColor colour, int flags, const UString& text, float dx,
                              float dy, float dz, UColor shadowColour) {
    Renderable t;
    V3 position(x, y, z);
    t.color = colour;
    t.set(nullptr, &position, nullptr, nullptr);
    drawShadowed(&t, flags, text, dx, dy, dz, shadowColour);
}

// Only the text is compared; colour and flags take no part in the search. An entry can later be
// refilled with another text, so callers should use it at once.
FontQuadCacheEntry* FontQuad::getCacheEntry(const UString& text) {
    for (FontQuadCacheEntry* entry : liveChildren<FontQuadCacheEntry>(&cacheEntries))
        if (entry->text == text)
            return entry;
    FontQuadCacheEntry* entry = findFreeCacheEntry();
    fillCache(entry, text);
    return entry;
}

// Reuses the first entry unused for more than cacheTTLframes frames: last used in frame 100 with a
// limit of 60, it is kept through 160 and free from 161. Even with a limit of 0, an entry used in
// the current frame is not taken. A further cache texture is made only when no entry has expired.
FontQuadCacheEntry* FontQuad::findFreeCacheEntry() {
    int32_t frame = qel ? qel->frameCounter : 0;
    for (FontQuadCacheEntry* entry : liveChildren<FontQuadCacheEntry>(&cacheEntries))
        if (frame > entry->lastUsedFrame + cacheTTLframes)
            return entry;
    return createCacheTexture(this);
}
