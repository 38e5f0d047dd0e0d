#pragma once
// The string cache of a font: rows of 256 × 256 cache textures, each holding one pre-rendered
// text that is then drawn as one quad. A row stays reserved for its text for the font's
// cacheTTLframes frames after its last draw.
#include "engine/UString.h"
#include "object/QelBase.h"

class FontQuad;
class Quad;
class Renderable;
class Texture;

// One row of a cache texture holding one text.
class FontQuadCacheEntry : public QelBase {
    U3_DECLARE_CLASS()
public:
    FontQuadCacheEntry(FontQuad* font, Texture* texture, int left, int top, int bottom, int right);
    ~FontQuadCacheEntry() override;

    void draw(Renderable* r);

    int32_t lastUsedFrame = -1000;
    UString text;
    FontQuad* pFont;
    Quad* pQuad;
};

// A new cache texture of the font with its rows; the entry of row 0.
FontQuadCacheEntry* createCacheTexture(FontQuad* font);
// Renders the text's base glyphs into the entry's row.
void fillCache(FontQuadCacheEntry* entry, const UString& text);
