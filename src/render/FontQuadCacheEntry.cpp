/*
 * Builds and refills the rows in which a font keeps whole texts ready to draw. createCacheTexture
 * cuts a new texture into equal rows and registers the texture and its entries with the font.
 * fillCache then composes a text glyph by glyph in the texture's kept image, shrinks the entry's
 * quad to the text and copies the row to the texture. Drawing an entry puts out that single quad
 * and stamps the frame, which is what holds the row for its text.
 */
#include "render/FontQuadCacheEntry.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"

U3_IMPLEMENT_CLASS_NOFACTORY(FontQuadCacheEntry, QelBase)

FontQuadCacheEntry::FontQuadCacheEntry(FontQuad* font, Texture* texture, int left, int top, int bottom, int right)
    : pFont(font), pQuad(new Quad) {
    pQuad->pTexture = texture;
    pQuad->pixelRect = ImageRect(left, top, bottom, right);
    pQuad->setUVFromPixelRect(texture);
    pQuad->updateSize();
}

FontQuadCacheEntry::~FontQuadCacheEntry() { delete pQuad; }

void FontQuadCacheEntry::draw(Renderable* r) {
    Renderable t;
    t.bSkipVisibility = true;
    t.postXform = r->xform;
    t.color = r->color;
    t.pSkin = pQuad;
    t.updateVisuals();
    t.draw();
    // The entry owns the quad, so the temporary lets go of it before it is destroyed.
    t.pSkin = nullptr;
    lastUsedFrame = qel ? qel->frameCounter : 0;
}

FontQuadCacheEntry* createCacheTexture(FontQuad* font) {
    Texture* texture = new Texture(256, 256, TEXTURE_KEEP_IMAGE);
    font->cacheTextures.add(texture);
    // The extra pixel keeps neighbouring rows apart. With maxHeight 20, h is 21 and 12 rows fit,
    // leaving 4 pixel lines unused; from maxHeight 256 on there is no row and the result is null.
    int h = font->maxHeight + 1;
    int rows = 256 / h;
    qelLog("createCacheTexture", "Creating new cache texture (%d cache entries).", rows);
    texture->clear(nullptr, font->bCacheClearWhite);
    FontQuadCacheEntry* first = nullptr;
    for (int i = 0; i < rows; ++i) {
        FontQuadCacheEntry* entry = new FontQuadCacheEntry(font, texture, 0, i * h, (i + 1) * h, 256);
        font->cacheEntries.add(entry);
        if (!first)
            first = entry;
    }
    return first;
}

void fillCache(FontQuadCacheEntry* entry, const UString& text) {
    Quad* quad = entry->pQuad;
    Texture* cache = quad->pTexture;
    FontQuad* font = entry->pFont;
    // On reuse this is the extent of the previous text, not the full row, so the clear below
    // covers that extent.
    ImageRect r = quad->pixelRect;
    cache->clear(&r, font->bCacheClearWhite);
    entry->text = text;
    MemoryImageFile* dest = cache->pSavedSourceData;
    if (!dest)
        qelFatalAssert("fillCache", __FILE__, __LINE__, "Assertion failed.", "pDestMIF!=NULL");

    int x = r.left, right = r.left, bottom = r.top;
    for (uint32_t pos = 0; pos < text.size(); ++pos) {
        uint16_t code = font->decodeChar(text, pos);
        TextSize size = font->getCharSize(code);
        // Leaves out the spacing after the last glyph: widths 5 and 6 with spacing 1 give 12,
        // while x ends at 13.
        right = x + size.width;
        bottom = std::max(bottom, r.top + size.height);
        if (code >= NUMSYMBOLS)
            continue;
        const FontSymbol& slot = font->symbolData[code];
        if (slot.pQuad) {
            MemoryImageFile* source = slot.pQuad->pTexture ? slot.pQuad->pTexture->pSavedSourceData : nullptr;
            if (!source)
                qelFatalAssert("fillCache", __FILE__, __LINE__, "Assertion failed.", "pSrcMIF!=NULL");
            // Glyph rectangles come from the font's table; one that does not lie inside the
            // kept image (a halved sheet, a wrong table) or does not fit the row is left out.
            const ImageRect& g = slot.pQuad->pixelRect;
            ImagePoint to{x, r.top};
            bool inside = g.left >= 0 && g.top >= 0 && g.right <= source->width && g.bottom <= source->height &&
                          g.width() > 0 && g.height() > 0;
            bool fits = to.x >= 0 && to.x + g.width() <= dest->width && to.y + g.height() <= dest->height;
            if (inside && fits)
                dest->blit(source, &g, &to);
        }
        x += size.width + slot.spacing;
    }

    quad->pixelRect = ImageRect(r.left, r.top, bottom, right);
    quad->setUVFromPixelRect(cache);
    quad->updateSize();
    quad->setOrigin(7);
    // Takes the full width, whatever the length of the new text.
    ImageRect band(r.left, r.top, std::min(r.top + font->maxHeight, dest->height), dest->width);
    ImagePoint at{band.left, band.top};
    cache->copyImageData(dest, &band, &at);
}
