#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

#include "FatalPath.h"
#include "EngineFixture.h"
#include "GameFonts.h"
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/UColor.h"
#include "render/FontQuad.h"
#include "render/FontQuadCacheEntry.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/RenderableText.h"
#include "render/TextLine.h"
#include "render/TextParagraph.h"
#include "render/TextPhrase.h"
#include "render/Texture.h"

// Measuring needs no window: glyph slots are filled with sized quads.

namespace {

struct MeasuredFont {
    FontQuad font;
    std::vector<std::unique_ptr<Quad>> quads;
    // Gives the codes glyphs of the width and height, with the spacing.
    void glyphs(const char* codes, float w, float h, int spacing) {
        for (const char* c = codes; *c; ++c)
            glyph((unsigned char)*c, w, h, spacing);
    }
    void glyph(int code, float w, float h, int spacing) {
        quads.push_back(std::make_unique<Quad>());
        quads.back()->setSize(w, h);
        font.symbolData[code].pQuad = quads.back().get();
        font.symbolData[code].spacing = spacing;
    }
};

} // namespace

TEST(FontMeasure, DecodesEscapes) {
    FontQuad font;
    struct Case {
        std::string text;
        uint16_t code;
        uint32_t endPos;
    };
    const Case cases[] = {
        {"A", 'A', 0},
        {"\xe9", 0xe9, 0},
        {"\x1f\x82\x85", 517, 2}, // high bits ignored: 256 + 2 * 128 + 5
        {std::string("\x1f\x00\x01", 3), 257, 2}, // a zero byte inside the escape
        {"\x1f\x07\x7f", NUMSYMBOLS, 2}, // 256 + 1023 has no slot
        {"\x1f\x02", NUMSYMBOLS, 1}, // cut off: consumed, no slot
        {"\x1f", NUMSYMBOLS, 0},
    };
    for (const Case& c : cases) {
        uint32_t pos = 0;
        EXPECT_EQ(font.decodeChar(UString(c.text.data(), c.text.size()), pos), c.code) << c.text.size();
        EXPECT_EQ(pos, c.endPos);
    }
}

TEST(FontMeasure, TextSizeAndLimits) {
    MeasuredFont m;
    m.glyphs("abc", 3, 5, 1);
    m.glyph('T', 7, 9, 2);
    m.glyph(517, 5, 11, 0);
    m.font.defaultWidth = 4;
    FontQuad& f = m.font;

    struct Case {
        std::string text;
        int limitIn;
        int width, height, limitOut;
    };
    const Case cases[] = {
        {"", 100, 0, 0, 100},           {"abc", 10, 8, 5, 2}, // the third advance does not fit
        {"abc", 12, 12, 5, 12}, // everything fits: the limit is left alone
        {"aT", 100, 13, 9, 100}, // heights: the largest glyph
        {"a\x1f\x82\x85", 5, 4, 11, 1}, // the cut lands on the escape's first byte
        {"a\x01", 100, 4 + 4, 5, 100}, // a code without glyph advances by the default width
        {"a\x1f\x82", 100, 4, 5, 100}, // a cut-off escape measures nothing
    };
    for (const Case& c : cases) {
        int limit = c.limitIn;
        TextSize s = f.getTextSize(UString(c.text.data(), c.text.size()), &limit);
        EXPECT_EQ(s.width, c.width) << c.text;
        EXPECT_EQ(s.height, c.height) << c.text;
        EXPECT_EQ(limit, c.limitOut) << c.text;
    }
    // Colour markers are skipped when measuring; one cut short ends the text.
    EXPECT_EQ(f.getTextSizeWithMarkup("ab\x1e{ff0000}c").width, 12);
    EXPECT_EQ(f.getTextSizeWithMarkup("\x1e{ff0000}T\x1e{000001}").height, 9);
    EXPECT_EQ(f.getTextSizeWithMarkup("ab\x1e{ff0").width, 8);
}

TEST(FontMeasure, CompositeCharacters) {
    MeasuredFont m;
    m.glyph('A', 7, 10, 1);
    m.glyph('a', 5, 6, 2);
    m.glyph(180, 3, 2, 1); // acute
    m.font.accentRaiseUpper = 1;
    m.font.accentRaiseLower = 4;
    m.font.setCompositeChar(193, 'A', 180, -999, -999);
    m.font.setCompositeChar(225, 'a', 180, -999, 7);
    const FontSymbol& upper = m.font.symbolData[193];
    EXPECT_EQ(upper.pQuad, m.font.symbolData['A'].pQuad);
    EXPECT_EQ(upper.accentX, 2); // (1 + 7 - 3) / 2, truncated
    EXPECT_EQ(upper.accentY, 2); // -1 + 2 + 1
    EXPECT_EQ(upper.spacing, 1);
    const FontSymbol& lower = m.font.symbolData[225];
    EXPECT_EQ(lower.accentX, 1);
    EXPECT_EQ(lower.accentY, 7);
    EXPECT_EQ(lower.spacing, 2);

    EXPECT_FATAL({ m.font.setCompositeChar(200, 'E', 96, -999, -999); },
                 "Statement: symbolData\\[c\\].pAccentQuad!=NULL\n Function: setCompositeChar");
}

// Drawing needs a window and glyph textures that keep their images for the cache.

namespace {

// A sheet of ten 5 × 9 glyphs in a row, each a different pattern of coloured pixels.
uint32_t glyphSheet(int x, int y) {
    int glyph = x / 6, gx = x % 6;
    if (gx == 5)
        return 0; // the transparent gap between glyphs
    bool on = ((gx * 3 + y * 5 + glyph * 7) % 4) != 0;
    uint32_t r = 40u + 20u * (uint32_t)glyph, g = 200u - 10u * (uint32_t)y, b = 60u + 30u * (uint32_t)gx;
    return on ? (r | g << 8 | b << 16 | 0xFFu << 24) : 0;
}

class FontDraw : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string sheet = appData.workPath() + "/glyphs.tga";
        writeTga(sheet, 60, 9, glyphSheet);
        std::string table;
        for (int i = 0; i < 10; ++i)
            table += "[Skin " + std::to_string(i) + "]\nleft=" + std::to_string(i * 6) + "\ntop=0\nwidth=5\nheight=9\n";
        u3test::writeFile(sheet + ".ini", table);
        texture = new Texture(sheet, TEXTURE_KEEP_IMAGE);
        font = new FontQuad();
        font->addSourceTexture(texture, 'A'); // A to J
    }
    void TearDown() override {
        delete font;
        delete texture;
        EngineTest::TearDown();
    }
    // The window rows of a text drawn at world (x, y) as a string of pixels.
    std::vector<unsigned char> band(int top, int height) {
        std::vector<unsigned char> pixels((size_t)800 * (size_t)height * 4);
        glReadPixels(0, 600 - top - height, 800, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    Texture* texture = nullptr;
    FontQuad* font = nullptr;
};

} // namespace

// The cache lifetime is added to frame numbers: a huge one would overflow, so it is range-checked.
class FontQuadConfiguration : public EngineTest {
protected:
    std::string graphicsKeys() override {
        return EngineTest::graphicsKeys() + "\n[FontQuad]\ncacheTTLframes=2147483647\n";
    }
};

TEST_F(FontQuadConfiguration, CacheLifetimeOutOfRangeGivesTheDefault) {
    FontQuad font;
    EXPECT_EQ(font.cacheTTLframes, 2);
    EXPECT_EQ(qel->config->getString("FontQuad", "cacheTTLframes"), "2");
}

TEST_F(FontDraw, GlyphsComeFromTheSkinsInOrder) {
    EXPECT_EQ(font->maxHeight, 9);
    EXPECT_EQ(font->capHeight, 9);
    EXPECT_EQ(font->symbolData['A'].pQuad, texture->skins[0]);
    EXPECT_EQ(font->symbolData['J'].pQuad, texture->skins[9]);
    EXPECT_EQ(font->symbolData['A'].spacing, 1);
    EXPECT_FLOAT_EQ(texture->skins[0]->origin.x, -2.5f); // top-left: keypad position 7
    EXPECT_FLOAT_EQ(texture->skins[0]->origin.y, 4.5f);

    // Starting at 30, the skin that would take code 32 is passed over.
    FontQuad other;
    other.addSourceTexture(texture, 30);
    EXPECT_EQ(other.symbolData[30].pQuad, texture->skins[0]);
    EXPECT_EQ(other.symbolData[31].pQuad, texture->skins[1]);
    EXPECT_EQ(other.symbolData[32].pQuad, nullptr);
    EXPECT_EQ(other.symbolData[33].pQuad, texture->skins[3]);
    EXPECT_EQ(other.nextSymbolToLoad, 40);
}

TEST_F(FontDraw, CachedAndUncachedTextsLookTheSame) {
    const UString text = "ABCDEFGHIJJIH";
    qel->graphics->clear(UColor(0, 0, 0, 255));
    font->drawAt(-100, 50, 0, UColor(255, 255, 255, 255), FONT_NOCACHE, text);
    std::vector<unsigned char> uncached = band(250, 9);
    EXPECT_EQ(font->cacheEntries.count(), 0);

    qel->graphics->clear(UColor(0, 0, 0, 255));
    font->drawAt(-100, 50, 0, UColor(255, 255, 255, 255), 0, text);
    std::vector<unsigned char> cached = band(250, 9);
    EXPECT_EQ(font->cacheTextures.count(), 1);
    EXPECT_EQ(font->cacheEntries.count(), 25); // rows of 10 pixels
    int differing = 0, lit = 0;
    for (size_t i = 0; i < cached.size(); i += 4) {
        differing += cached[i] != uncached[i] || cached[i + 1] != uncached[i + 1] || cached[i + 2] != uncached[i + 2];
        lit += uncached[i + 1] != 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 100);
    // The glyph's top-left corner sits at the drawing point.
    EXPECT_TRUE(pixelNear(readPixel(300 + 1, 250), {40, 200, 90}));
}

TEST_F(FontDraw, CacheRowsAreReusedAndGrow) {
    qel->frameCounter = 10;
    std::vector<UString> texts;
    for (int i = 0; i < 26; ++i)
        texts.push_back(UString("ABC") + (char)('A' + i % 10) + (char)('A' + i / 10));
    for (const UString& t : texts)
        font->drawAt(0, 0, 0, UColor(255, 255, 255, 255), 0, t);
    // 25 rows per texture: the 26th text of the frame needs a second texture.
    EXPECT_EQ(font->cacheTextures.count(), 2);
    EXPECT_EQ(font->cacheEntries.count(), 50);

    // The same text again finds its own row without a refill.
    FontQuadCacheEntry* row = font->getCacheEntry(texts[3]);
    EXPECT_EQ(row->text, texts[3]);
    EXPECT_EQ(row->lastUsedFrame, 10);
    // Rows drawn in frame 10 are reserved through frame 12, free from frame 13.
    qel->frameCounter = 12;
    FontQuadCacheEntry* free12 = font->findFreeCacheEntry();
    EXPECT_TRUE(free12->text.empty());
    qel->frameCounter = 13;
    FontQuadCacheEntry* free13 = font->findFreeCacheEntry();
    EXPECT_EQ(free13->text, texts[0]);

    // A presentation loss drops the whole cache; the next draw makes a new texture.
    font->onQELmodeChange(2, 1);
    EXPECT_EQ(font->cacheTextures.count(), 0);
    EXPECT_EQ(font->cacheEntries.count(), 0);
    font->drawAt(0, 0, 0, UColor(255, 255, 255, 255), 0, texts[0]);
    EXPECT_EQ(font->cacheTextures.count(), 1);
}

TEST_F(FontDraw, FlagsPlaceTheText) {
    // "ABC": width 3 × (5 + 1) = 18; maxHeight 9.
    struct Case {
        int flags;
        int left, top; // window pixel of the text's top-left corner when drawn at world (0, 0)
    };
    const Case cases[] = {
        {0, 400, 300},           {FONT_RIGHT, 382, 300},   {FONT_CENTER, 391, 300},
        {FONT_BOTTOM, 400, 291}, {FONT_VCENTER, 400, 296}, {FONT_BASELINE, 400, 291},
    };
    for (const Case& c : cases) {
        qel->graphics->clear(UColor(0, 0, 0, 255));
        font->drawAt(0, 0, 0, UColor(255, 255, 255, 255), c.flags | FONT_NOCACHE, "ABC");
        EXPECT_TRUE(pixelNear(readPixel(c.left + 1, c.top), {40, 200, 90})) << c.flags;
        EXPECT_TRUE(pixelNear(readPixel(c.left - 1, c.top), {0, 0, 0})) << c.flags;
    }
}

// Layout: every glyph 5 wide with spacing 1, so a text of n characters is 6n wide.

namespace {

struct LayoutFont : MeasuredFont {
    LayoutFont() {
        for (int c = 32; c < 127; ++c)
            glyph(c, 5, 8, 1);
    }
};

std::vector<std::string> linesOf(const TextParagraph& p) {
    std::vector<std::string> lines;
    for (BasicLink* l = p.firstChild; l; l = l->next) {
        std::string text;
        for (BasicLink* ph = l->firstChild; ph; ph = ph->next)
            text += static_cast<TextPhrase*>(ph)->text;
        lines.push_back(text);
    }
    return lines;
}

} // namespace

TEST(TextLayout, ParagraphBreaks) {
    LayoutFont f;
    struct Case {
        std::string text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Hello world", 66, {"Hello world"}},
        {"Hello world", 65, {"Hello", "world"}},
        {"Hello world", 30, {"Hello", "world"}},
        {"Supercalifragilistic", 30, {"Supercalifragilistic"}},
        {"abc|", 100, {"abc", ""}},
        {"abc", 100, {"abc"}},
        {"a||b", 100, {"a", "", "b"}},
        {"", 100, {}},
        {"one \x1e{ff0000}two three", 48, {"one two", "three"}}, // markers take no width
    };
    for (const Case& c : cases) {
        TextParagraph p(c.text, &f.font, c.maxWidth);
        EXPECT_EQ(linesOf(p), c.lines) << c.text << " / " << c.maxWidth;
    }
    TextParagraph p("Hello world", &f.font, 30);
    EXPECT_EQ(p.width, 30);
}

TEST(TextLayout, LinePhrasesByColour) {
    LayoutFont f;
    TextLine line("\x1e{ff0000}red\x1e{000001}plain\x1e{00ff00}", &f.font);
    ASSERT_EQ(line.count(), 2);
    TextPhrase* red = static_cast<TextPhrase*>(line.firstChild);
    TextPhrase* plain = static_cast<TextPhrase*>(red->next);
    EXPECT_EQ(red->text, "red");
    EXPECT_EQ(red->color, UColor(255, 0, 0, 255));
    EXPECT_EQ(red->width, 18);
    EXPECT_EQ(plain->text, "plain");
    EXPECT_EQ(plain->color, TEXT_DEFAULT_COLOUR);
    EXPECT_EQ(line.width, 18 + 30);

    TextLine cut("ab\x1e{ff00", &f.font); // a marker cut short ends the line
    EXPECT_EQ(cut.count(), 1);
    EXPECT_FATAL({ TextLine bad("x\x1eXff0000}y", &f.font); }, "Couldn't extract markup from line 'Xff0000}'");
}

TEST(TextLayout, RenderableTextTiming) {
    LayoutFont f;
    RenderableText t(0, 0, 0, "hello", &f.font, UColor(255, 255, 255, 255));
    t.delay = 1;
    t.duration = 2;
    t.fadeIn = 0.5;
    auto visible = [&] { return t.delay <= 0 && t.elapsed < t.duration; };
    for (int i = 1; i <= 3; ++i) {
        t.tick(0, 0.25);
        EXPECT_FALSE(visible()) << i;
    }
    t.tick(0, 0.25);
    EXPECT_TRUE(visible());
    EXPECT_EQ(t.color.a, 127);
    t.tick(0, 0.25);
    EXPECT_EQ(t.color.a, 255);
    for (int i = 6; i <= 11; ++i)
        t.tick(0, 0.25);
    EXPECT_DOUBLE_EQ(t.elapsed, 2.0);
    EXPECT_FALSE(visible());
    EXPECT_FALSE(t.pendingDelete);
    t.tick(0, 0.25);
    EXPECT_TRUE(t.pendingDelete);

    // Without fades the tick leaves the alpha alone.
    RenderableText plain(0, 0, 0, "x", &f.font, UColor(1, 2, 3, 40));
    plain.tick(0, 0.5);
    EXPECT_EQ(plain.color.a, 40);
}

namespace {

class ShippedFonts : public ArchiveEngineTest {
protected:
    Texture* load(const char* path, int flags) {
        textures.push_back(std::make_unique<Texture>(path, flags));
        return textures.back().get();
    }
    std::vector<std::unique_ptr<Texture>> textures;
};

} // namespace

// The six fonts built as the loader builds them: sheets from the archive, glyphs from code 0
// (the tiny font continues from 33), accented letters composed from the sheets' accents.
TEST_F(ShippedFonts, AllSixLoadWithTheirAccentedLetters) {
    for (const u3test::GameFont& s : u3test::gameFonts()) {
        FontQuad font;
        u3test::buildGameFont(font, s, [&](const std::string& path, int flags) { return load(path.c_str(), flags); });
        if (s.composite()) {
            EXPECT_EQ(font.symbolData[233].pQuad, font.symbolData['e'].pQuad) << s.name; // é
            EXPECT_NE(font.symbolData[233].pAccentQuad, nullptr) << s.name;
            EXPECT_EQ(font.nextSymbolToLoad, 256) << s.name;
        }
        EXPECT_NE(font.symbolData['A'].pQuad, nullptr) << s.name;
        EXPECT_NE(font.symbolData['z'].pQuad, nullptr) << s.name;
        EXPECT_EQ(font.symbolData[32].pQuad, nullptr) << s.name; // the placeholder is passed over
        EXPECT_GT(font.maxHeight, 0) << s.name;
        // Every glyph of a font is as high as the others, so texts line up.
        EXPECT_EQ(font.getTextSize("Ag").height, font.maxHeight) << s.name;
        // Words stand apart: the blank is at least a quarter of an n wide. The large font's
        // sheets pad each glyph for its negative spacing; built without the load list's
        // settings its blank was a sixth of an n, and "Level complete!" read as one word.
        const int blank = font.getTextSize("n n").width - font.getTextSize("nn").width;
        EXPECT_GE(4 * blank, font.getTextSize("n").width) << s.name;
        EXPECT_EQ(font.defaultSpacing, s.settings.spacing) << s.name;
    }
}

// Words stand apart in every font as the game draws it: between "Bonus" and "apples" the blank
// leaves a gap of bare columns (rims and shadows count as ink) of a quarter to a half of the
// font's glyph height, and at least twice the widest gap between the letters of the words.
// With a blank of three pixels the small font's statistics row read "Bonusapples".
TEST_F(ShippedFonts, TheBlankSetsTheWordsApart) {
    const UString word = "Bonus", text = "Bonus apples";
    const UColor grey(128, 128, 128, 255);
    const int left = 100; // the window column of world x -300
    for (const u3test::GameFont& s : u3test::gameFonts()) {
        SCOPED_TRACE(s.name);
        FontQuad font;
        u3test::buildGameFont(font, s, [&](const std::string& path, int flags) { return load(path.c_str(), flags); });
        const int h = font.maxHeight;
        ASSERT_GT(h, 0);
        qel->graphics->clear(grey);
        font.drawAt(-300.0f, 0.0f, 0.0f, UColor(255, 255, 255, 255), 0, text);
        std::vector<unsigned char> band((size_t)800 * (size_t)h * 4);
        glReadPixels(0, 300 - h, 800, h, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
        std::vector<bool> inked(800, false);
        for (size_t i = 0; i < band.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs((int)band[i + (size_t)c] - (int)grey.r) > 20)
                    inked[(i / 4) % 800] = true;

        // The bare runs between the first and the last inked column.
        struct Run {
            int from, to; // columns, the end exclusive
        };
        std::vector<Run> gaps;
        const auto firstInk = std::find(inked.begin(), inked.end(), true);
        ASSERT_NE(firstInk, inked.end());
        const int lastInk = 799 - (int)(std::find(inked.rbegin(), inked.rend(), true) - inked.rbegin());
        for (int x = (int)(firstInk - inked.begin()); x <= lastInk; ++x)
            if (!inked[(size_t)x]) {
                if (gaps.empty() || gaps.back().to != x)
                    gaps.push_back({x, x});
                gaps.back().to = x + 1;
            }
        // The words' gap is the bare run across the middle of the blank's advance, which starts
        // where "Bonus" ends.
        const int blank = left + font.getTextSize(word).width;
        int between = 0, widestInWord = 0;
        for (const Run& g : gaps) {
            if (g.from <= blank + font.defaultWidth / 2 && g.to > blank + font.defaultWidth / 2)
                between = g.to - g.from;
            else
                widestInWord = std::max(widestInWord, g.to - g.from);
        }
        EXPECT_GE(4 * between, h) << "the words' gap: " << between;
        EXPECT_LE(2 * between, h) << "the words' gap: " << between;
        EXPECT_GE(between, 2 * widestInWord) << "the words' gap: " << between << ", a letters' gap: " << widestInWord;
    }
}
