/*
 * Puts an image into an OpenGL texture and makes the skins that show its parts. Construction from
 * a file loads the image, allocates storage, then uploads it whole, halved until it fits, or cut
 * into sub-textures whose pieces form mosaics. Pixel rectangles are measured against width and
 * height, while realWidth and realHeight are the size of the storage, so the upload settles width
 * and height before skins compute their texture coordinates. When bind finds that OpenGL no longer
 * knows the handle, it allocates storage again and refills it from the file, keeping the skins.
 */
#include "render/Texture.h"

#include <GL/gl.h>

#include <algorithm>

#include "engine/ErrorManager.h"
#include "engine/FileManager.h"
#include "engine/Log.h"
#include "engine/MemoryImageFile.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "object/LiveChildren.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/QuadMosaic.h"

#ifndef GL_RGBA8
#define GL_RGBA8 0x8058
#endif

namespace {

const int REQUESTED_FORMAT = GL_RGBA8; // 32856

QelGraphics* graphics() { return qel ? qel->graphics : nullptr; }

// Under the null device a texture has its sizes, skins and kept image but no OpenGL object.
bool usesOpenGL() { return !QelGraphics::nullDeviceInUse(); }

// OpenGL keeps an error until it is read, so a failure reported here may come from an earlier
// unchecked call and not from the named statement.
void checkGL(const char* function, int line, const char* statement) {
    GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        qelFatalAssert(function, __FILE__, line, ErrorManager::getGLErrorString(error).c_str(), statement);
}

int clampInt(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// Skin rectangles may reach outside their image (a cut texture clamps them to it), but their
// numbers stay far from the limits of an int, so that no edge or size computed from them
// overflows.
constexpr int32_t SKIN_NUMBER_LIMIT = 1 << 16;

// With both numbers at the limit, left plus width is 65536 + 65536 = 131072, far inside an int.
int32_t skinNumber(MemoryIniFile& table, const UString& tableFileName, const UString& section, const char* key) {
    int32_t value = 0;
    if (!table.getIntInRange(section, key, -SKIN_NUMBER_LIMIT, SKIN_NUMBER_LIMIT, &value))
        QEL_ERROR("Skin table '%s' is damaged: key '%s' of section '%s' is '%s', outside %d..%d.",
                  tableFileName.c_str(), key, section.c_str(), table.getString(section, key).c_str(),
                  -SKIN_NUMBER_LIMIT, SKIN_NUMBER_LIMIT);
    return value;
}

} // namespace

U3_IMPLEMENT_CLASS_NOFACTORY(Texture, QelBase)

Texture::Texture() { qelFatal("Texture", __FILE__, __LINE__, "Empty constructor called (tried to serialize?)"); }

// The order matters: cutImage adds to subTextures, and uploadImage compares the image with the
// real size that createEmptyTexture sets.
Texture::Texture(const UString& name, int textureFlags) : fileName(name), flags(textureFlags) {
    makeSubTextures();
    qelLog("Texture", "Loading texture '%s'...", fileName.c_str());
    MemoryImageFile* image = loadImage();
    bHasAlpha = image->hasAlpha || (flags & TEXTURE_FORCE_ALPHA);
    createEmptyTexture(image->width, image->height, flags);
    uploadImage(image, true);
    // The upload may have halved the image in place, so the kept one can be smaller than the
    // file's.
    if (flags & TEXTURE_KEEP_IMAGE)
        pSavedSourceData = image;
    else
        delete image;
}

// The image is read but not kept, so it stays the caller's. This way neither halves nor cuts: an
// image larger than the storage fails the check in copyImageData.
Texture::Texture(MemoryImageFile* image) {
    makeSubTextures();
    createEmptyTexture(image->width, image->height, 0);
    copyImageData(image, nullptr, nullptr);
    Quad* quad = new Quad;
    quad->pTexture = this;
    // ImageRect takes left, top, bottom, right, so the height comes before the width.
    quad->pixelRect = ImageRect(0, 0, image->height, image->width);
    quad->setUVFromPixelRect(this);
    quad->updateSize();
    skins.push_back(quad);
}

// Makes storage without uploading pixels; cutImage builds its tiles this way. An image is kept
// just when the flag asks for it, and clear depends on that image.
Texture::Texture(int w, int h, int textureFlags) : flags(textureFlags) {
    makeSubTextures();
    createEmptyTexture(w, h, 0);
    if (flags & TEXTURE_KEEP_IMAGE)
        pSavedSourceData = new MemoryImageFile(w, h);
    Quad* quad = new Quad;
    quad->pTexture = this;
    quad->pixelRect = ImageRect(0, 0, h, w);
    quad->setUVFromPixelRect(this);
    quad->updateSize();
    skins.push_back(quad);
}

// The skins belong to the texture, so a pointer to one must not outlive it. A handle of 0 means
// there is no OpenGL object to delete, as under the null device.
Texture::~Texture() {
    delete pSavedSourceData;
    pSavedSourceData = nullptr;
    for (Skin* skin : skins)
        delete skin;
    skins.clear();
    if (glTexHandle) {
        GLuint handle = glTexHandle;
        glDeleteTextures(1, &handle);
        glTexHandle = 0;
    }
}

void Texture::makeSubTextures() {
    subTextures = new QelBase;
    add(subTextures);
}

// The caller owns the returned image. Dithering applies at 16 bits per pixel or fewer, and a
// reload passes through here too, so restored pixels get the same treatment as the first ones.
MemoryImageFile* Texture::loadImage() {
    MemoryImageFile* image = new MemoryImageFile(fileName, false);
    QelGraphics* g = graphics();
    if (g && g->bitsPerPixel <= 16 && !(flags & TEXTURE_NO_DITHER)) {
        if (qel->ditherDepth == 15)
            image->ditherTo555();
        else if (qel->ditherDepth == 12)
            image->ditherTo444();
    }
    return image;
}

// Sets three sizes: requested is what was asked for, real is what is allocated, and width and
// height end up equal to real until uploadImage scales them for a halved image.
void Texture::createEmptyTexture(int w, int h, int textureFlags) {
    qelLog("createEmptyTexture", " Requesting texture: %dx%d, format %d", w, h, REQUESTED_FORMAT);
    width = realWidth = requestedWidth = w;
    height = realHeight = requestedHeight = h;
    QelGraphics* g = graphics();
    if (g && g->bSimulate256x256TextureHW) {
        // A request for 300 x 100 becomes 256 x 256 without the flag, and 512 x 256 with it.
        if (!(textureFlags & TEXTURE_ALLOW_512)) {
            realWidth = realHeight = 256;
        } else {
            realWidth = realWidth <= 256 ? 256 : 512;
            realHeight = realHeight <= 256 ? 256 : 512;
        }
    }

    GLint chosenFormat = REQUESTED_FORMAT;
    if (usesOpenGL())
        chosenFormat = createGLTexture();
    width = realWidth;
    height = realHeight;
    if (realWidth != requestedWidth || realHeight != requestedHeight)
        qelLog("createEmptyTexture", " Note! Texture has been resized to %dx%d.", realWidth, realHeight);
    if (chosenFormat != REQUESTED_FORMAT)
        qelLog("createEmptyTexture", " Note! Texture format has changed to %d.", chosenFormat);
}

// Leaves the new texture bound and returns the internal format OpenGL actually chose, which may
// differ from the requested one.
int Texture::createGLTexture() {
    QelGraphics* g = graphics();
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glTexHandle = handle;
    checkGL("createEmptyTexture", __LINE__, "glGenTextures(1,&glTexHandle)");
    glBindTexture(GL_TEXTURE_2D, glTexHandle);
    checkGL("createEmptyTexture", __LINE__, "glBindTexture(GL_TEXTURE_2D,glTexHandle)");
    if (g)
        g->setTextureParameters();
    // The null pointer allocates storage with undefined contents; copyImageData supplies the
    // pixels later.
    glTexImage2D(GL_TEXTURE_2D, 0, REQUESTED_FORMAT, realWidth, realHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    checkGL("createEmptyTexture", __LINE__,
            "glTexImage2D( GL_TEXTURE_2D, 0, requestedFormat, realWidth, realHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, "
            "NULL )");

    GLint chosenFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &chosenFormat);
    return chosenFormat;
}

// A null source means the whole image and a null destination the top left corner. The source
// rectangle counts in the pixels of the image passed in.
void Texture::copyImageData(MemoryImageFile* image, const ImageRect* source, const ImagePoint* destination) {
    const bool gl = usesOpenGL();
    if (gl) {
        if (!glIsTexture(glTexHandle))
            qelFatalAssert("copyImageData", __FILE__, __LINE__, "Assertion failed.", "glIsTexture(glTexHandle)");
        glBindTexture(GL_TEXTURE_2D, glTexHandle);
        checkGL("copyImageData", __LINE__, "glBindTexture(GL_TEXTURE_2D,glTexHandle)");
    }

    ImageRect whole(0, 0, image->height, image->width);
    const ImageRect* sourceRect = source ? source : &whole;
    // After halving, a rectangle in original pixels would no longer match the image, so partial
    // copies need a scale factor of 1.
    if (source && scaleFactor != 1)
        qelFatalAssert("copyImageData", __FILE__, __LINE__, "Assertion failed.", "scaleFactor==1");
    ImagePoint origin{0, 0};
    const ImagePoint* destPoint = destination ? destination : &origin;
    if (!(destPoint->x + sourceRect->width() <= realWidth && destPoint->y + sourceRect->height() <= realHeight))
        qelFatalAssert("copyImageData", __FILE__, __LINE__, "Assertion failed.",
                       "destPoint->x+sourceRect->width()<=realWidth && "
                       "destPoint->y+sourceRect->height()<=realHeight");
    // The null device checks the upload like OpenGL would and stops there.
    if (!gl)
        return;

    // The row length lets OpenGL step over the rest of a wider image. With a width of 300, top 10
    // and left 253, reading starts at pixel 10 * 300 + 253 = 3253.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image->width);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, sourceRect->top);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, sourceRect->left);
    glTexSubImage2D(GL_TEXTURE_2D, 0, destPoint->x, destPoint->y, sourceRect->width(), sourceRect->height(), GL_RGBA,
                    GL_UNSIGNED_BYTE, image->pixels);
    checkGL("copyImageData", __LINE__,
            "glTexSubImage2D( GL_TEXTURE_2D, 0, destPoint->x, destPoint->y, sourceRect->width(), "
            "sourceRect->height(), GL_RGBA, GL_UNSIGNED_BYTE, sourceData->pImageData )");
    // These settings belong to the context, not the texture; left in place, they would shift the
    // next upload made elsewhere.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
}

// Divides by width, not realWidth, so rectangles stay in original pixels after halving. With 256
// real pixels and a scale factor of 4, width is 1024 and a right edge of 512 gives 0.5.
void Texture::pixelToUV(const ImageRect& r, float uv[4]) const {
    uv[0] = (float)r.left / (float)width;
    uv[1] = (float)r.top / (float)height;
    uv[2] = (float)r.right / (float)width;
    uv[3] = (float)r.bottom / (float)height;
}

void Texture::loadSkins(const UString& tableFileName) {
    FileManager* files = FileManager::get();
    if (!files || !files->exists(tableFileName)) {
        Quad* quad = new Quad;
        quad->pTexture = this;
        // Uses the requested size so that the skin leaves out unused storage: a 300 wide image in
        // a 512 wide texture ends at u = 300 / 512.
        quad->pixelRect = ImageRect(0, 0, requestedHeight, requestedWidth);
        quad->setUVFromPixelRect(this);
        quad->updateSize();
        skins.push_back(quad);
        return;
    }
    MemoryIniFile table(tableFileName);
    int n = table.getSectionCount();
    qelLog("loadSkins", "Texture contains %d skins.", n);
    for (int i = 0; i < n; ++i) {
        UString section = formatString("Skin %d", i);
        int left = skinNumber(table, tableFileName, section, "left");
        int top = skinNumber(table, tableFileName, section, "top");
        int w = skinNumber(table, tableFileName, section, "width");
        int h = skinNumber(table, tableFileName, section, "height");
        int adjustX = 0, adjustY = 0;
        if (table.hasKey(section, "origin_adjust_x"))
            adjustX = skinNumber(table, tableFileName, section, "origin_adjust_x");
        if (table.hasKey(section, "origin_adjust_y"))
            adjustY = skinNumber(table, tableFileName, section, "origin_adjust_y");

        Quad* quad = new Quad;
        quad->pTexture = this;
        quad->updateSize();
        // An odd size puts the centre between two pixels; keep it on a pixel corner.
        quad->origin = V3((w & 1) ? -0.5f : 0.0f, (h & 1) ? 0.5f : 0.0f, 0.0f);
        // Image rows run downwards but y runs upwards, hence the opposite signs. A 5 pixel wide
        // skin with an x adjustment of 2 gets an origin x of -0.5 - 2 = -2.5.
        quad->origin.x -= (float)adjustX;
        quad->origin.y += (float)adjustY;
        quad->pixelRect = ImageRect(left, top, top + h, left + w);
        quad->setUVFromPixelRect(this);
        quad->updateSize();
        skins.push_back(quad);
    }
}

// Skins are loaded the first time alone; a later upload replaces pixels and leaves the existing
// skins valid.
void Texture::uploadImage(MemoryImageFile* image, bool firstTime) {
    if (realWidth >= image->width && realHeight >= image->height) {
        if (firstTime)
            loadSkins(fileName + ".ini");
        copyImageData(image, nullptr, nullptr);
    } else if (flags & TEXTURE_HALVE_TO_FIT) {
        // Starts again at 1, so that a reload does not multiply the factor of the previous upload.
        scaleFactor = 1;
        // Both axes shrink together until both fit. For 1000 x 600 in 256 x 256, two halvings give
        // 250 x 150 and a factor of 4.
        while (!(realWidth >= image->width && realHeight >= image->height)) {
            image->halveSize();
            scaleFactor *= 2;
        }
        // Must precede loadSkins, whose texture coordinates are divided by these sizes.
        width = realWidth * scaleFactor;
        height = realHeight * scaleFactor;
        if (firstTime)
            loadSkins(fileName + ".ini");
        copyImageData(image, nullptr, nullptr);
    } else {
        cutImage(image, firstTime);
    }
}

namespace {

// How an image larger than the texture is cut: tiles of tw x th image pixels, each with a
// border of bx, by pixels on the cut axes so that filtering at a tile's edge sees its
// neighbour's pixels.
struct Tiling {
    int tw, th, bx, by;
};

// Copies the tile whose image pixels start at x0, y0 with its border into the sub-texture.
// Where the border lies outside the image, the image's outermost pixels are repeated into it,
// so that filtering at the tile's edge sees the image and not garbage.
void copyTile(Texture* sub, MemoryImageFile* image, int x0, int y0, const Tiling& t) {
    const int W = image->width, H = image->height;
    // The minimum stops the last tile at the image's end, so adding the border takes it one pixel
    // past the edge, which marks that side for repeating. Inner tiles get their neighbour's real
    // pixels instead.
    ImageRect source(x0 - t.bx, y0 - t.by, std::min(y0 + t.th, H) + t.by, std::min(x0 + t.tw, W) + t.bx);
    ImagePoint dest{0, 0};
    bool clampLeft = false, clampTop = false, clampRight = false, clampBottom = false;
    // For the first tile, left is -1: it becomes 0 and the copy moves to column 1, leaving column
    // 0 for the repeated edge.
    if (source.left < 0) {
        source.left = 0;
        dest.x = 1;
        clampLeft = true;
    }
    if (source.top < 0) {
        source.top = 0;
        dest.y = 1;
        clampTop = true;
    }
    if (source.right > W) {
        source.right = W;
        clampRight = true;
    }
    if (source.bottom > H) {
        source.bottom = H;
        clampBottom = true;
    }
    sub->copyImageData(image, &source, &dest);

    const ImageRect& s = source;
    if (clampLeft) {
        ImageRect column(s.left, s.top, s.bottom, s.left + 1);
        ImagePoint to{dest.x - 1, dest.y};
        sub->copyImageData(image, &column, &to);
    }
    if (clampTop) {
        ImageRect row(s.left, s.top, s.top + 1, s.right);
        ImagePoint to{dest.x, dest.y - 1};
        sub->copyImageData(image, &row, &to);
    }
    if (clampRight) {
        ImageRect column(s.right - 1, s.top, s.bottom, s.right);
        // The column just after the copied pixels. With a 600 wide image and 254 pixel tiles, the
        // last tile copies 507 to 599 into columns 0 to 92, and pixel 599 is repeated at 600 + 0 -
        // 507 = 93.
        ImagePoint to{s.right + dest.x - s.left, dest.y};
        sub->copyImageData(image, &column, &to);
    }
    if (clampBottom) {
        ImageRect row(s.left, s.bottom - 1, s.bottom, s.right);
        ImagePoint to{dest.x, s.bottom + dest.y - s.top};
        sub->copyImageData(image, &row, &to);
    }
}

// The skin as a mosaic of pieces of the tiles it covers (tiles in rows of the image's width).
// A rectangle reaching outside the image is cut to it, so that no cell lies beyond the
// sub-textures; an empty one becomes an empty mosaic.
Skin* mosaicOf(Quad* q, const std::vector<Texture*>& tiles, int W, int H, const Tiling& t) {
    // Tiles per row, rounded up: (600 - 1) / 254 + 1 = 3. It must agree with the number of steps
    // cutImage makes along x, or the tile index below picks the wrong row.
    const int C = (W - 1) / t.tw + 1;
    ImageRect p = q->pixelRect;
    p.left = clampInt(p.left, 0, W);
    p.right = clampInt(p.right, 0, W);
    p.top = clampInt(p.top, 0, H);
    p.bottom = clampInt(p.bottom, 0, H);
    int c0 = p.left / t.tw, r0 = p.top / t.th;
    // The right edge is exclusive, hence the - 1: a rectangle ending at 254 stays in tile 0.
    int columns = p.right > p.left ? (p.right - 1) / t.tw - c0 + 1 : 0;
    int rowCount = p.bottom > p.top ? (p.bottom - 1) / t.th - r0 + 1 : 0;
    if (columns == 0 || rowCount == 0)
        columns = rowCount = 0;
    QuadMosaic* mosaic = new QuadMosaic;
    mosaic->setGrid(columns, rowCount);
    for (int j = 0; j < rowCount; ++j) {
        for (int k = 0; k < columns; ++k) {
            int c = c0 + k, r = r0 + j;
            Texture* sub = tiles[(size_t)(r * C + c)];
            Quad* piece = new Quad;
            piece->pTexture = sub;
            // Clamps the skin to this tile, then shifts it past the border. For a skin from 200 to
            // 520 and 254 pixel tiles, the pieces span 201 to 255, 1 to 255 and 1 to 13, together
            // 54 + 254 + 12 = 320 pixels.
            piece->pixelRect =
                ImageRect(clampInt(p.left - c * t.tw, 0, t.tw) + t.bx, clampInt(p.top - r * t.th, 0, t.th) + t.by,
                          clampInt(p.bottom - r * t.th, 0, t.th) + t.by, clampInt(p.right - c * t.tw, 0, t.tw) + t.bx);
            piece->setUVFromPixelRect(sub);
            piece->updateSize();
            // The tile owns the piece and deletes it in its destructor; the mosaic's grid holds
            // the same pointer.
            sub->skins.push_back(piece);
            mosaic->grid[(size_t)(j * columns + k)] = piece;
        }
    }
    mosaic->rebuild();
    mosaic->origin = q->origin;
    return mosaic;
}

} // namespace

// Cuts the image into tiles of the texture's size, each its own sub-texture; the first time
// the tiles are made and the skins become mosaics of them, later the same tiles get the
// image's pixels again.
void Texture::cutImage(MemoryImageFile* image, bool firstTime) {
    const int W = image->width, H = image->height, R = realWidth, S = realHeight;
    if (firstTime)
        loadSkins(fileName + ".ini");
    const bool splitX = R < W, splitY = S < H;
    if (firstTime)
        qelLog("Texture", "Mosaic axis: %s %s", splitX ? "X" : "", splitY ? "Y" : "");
    // A cut axis gives up a pixel on both sides for the border. A 256 wide texture then holds 254
    // image pixels, and a 600 wide image has tiles starting at 0, 254 and 508.
    const Tiling tiling{splitX ? R - 2 : R, splitY ? S - 2 : S, splitX ? 1 : 0, splitY ? 1 : 0};

    std::vector<Texture*> tiles;
    // The tiles are matched by position in the list, so the children must stand in the order they
    // were made: row by row, left to right.
    if (!firstTime)
        for (BasicLink* child = subTextures->firstChild; child; child = child->next)
            tiles.push_back(static_cast<Texture*>(child));

    size_t index = 0;
    for (int y0 = 0; y0 < H; y0 += tiling.th) {
        for (int x0 = 0; x0 < W; x0 += tiling.tw) {
            Texture* sub;
            if (firstTime) {
                sub = new Texture(R, S, 0);
                subTextures->add(sub);
                sub->bHasAlpha = bHasAlpha;
                tiles.push_back(sub);
            } else {
                // A reloaded image that needs more tiles than were made ends here, before the
                // index passes the list.
                if (index >= tiles.size())
                    return;
                sub = tiles[index];
            }
            ++index;
            copyTile(sub, image, x0, y0, tiling);
        }
    }
    if (!firstTime)
        return;

    qelLog("Texture", "Created %d subTextures.", (int)tiles.size());
    std::vector<Skin*> mosaics;
    // Runs before the old quads are deleted, since mosaicOf reads their rectangles and origins.
    // The cast holds because loadSkins makes nothing but quads.
    for (Skin* skin : skins)
        mosaics.push_back(mosaicOf(static_cast<Quad*>(skin), tiles, W, H, tiling));
    for (Skin* skin : skins)
        delete skin;
    skins = mosaics;
}

// Makes the texture current, first rebuilding it if its OpenGL object is gone. A handle of 0
// counts as gone too.
void Texture::bind() {
    const bool gl = usesOpenGL();
    if (gl && !glIsTexture(glTexHandle)) {
        glTexHandle = 0;
        // A lost sub-texture rebuilds the whole cut texture it belongs to.
        Texture* owner = this;
        // A tile's parent is the subTextures node, and that node's parent is the cut texture, the
        // one with the file name to reload from.
        if (parent && parent->parent)
            if (Texture* whole = dynamic_cast<Texture*>(parent->parent))
                owner = whole;
        owner->recreate();
        owner->repopulateTexture();
    }
    // Needed after a rebuild as well, which may have left another tile bound.
    if (gl)
        glBindTexture(GL_TEXTURE_2D, glTexHandle);
    // Counts the texture once per frame, however often it is bound.
    if (qel && lastBoundFrame < qel->frameCounter) {
        qel->stats[STAT_TEXTURES_USED]++;
        qel->stats[STAT_TEXTURE_PIXELS] += realWidth * realHeight;
        lastBoundFrame = qel->frameCounter;
    }
}

// Allocates storage again for the texture and its tiles, without pixels. It also resets width and
// height to the real size; the upload in repopulateTexture scales them again for a halved image.
void Texture::recreate() {
    createEmptyTexture(realWidth, realHeight, flags);
    for (Texture* child : liveChildren<Texture>(subTextures))
        child->recreate();
}

// A texture without a file name has nothing to read again and returns; a tile gets its pixels
// through the cut texture that owns it.
void Texture::repopulateTexture() {
    if (fileName.empty())
        return;
    qelLog("repopulateTexture", "Repopulating texture '%s'...", fileName.c_str());
    MemoryImageFile* image = loadImage();
    uploadImage(image, false);
    delete image;
}

// Needs a kept image. With a rectangle, just that image changes; a null rectangle also uploads the
// whole kept image.
void Texture::clear(ImageRect* rect, bool white) {
    if (!pSavedSourceData)
        qelFatalAssert("clear", __FILE__, __LINE__, "Assertion failed.", "pSavedSourceData!=NULL");
    pSavedSourceData->fillRect(rect, white);
    if (!rect)
        copyImageData(pSavedSourceData, nullptr, nullptr);
}

// Zeroing the handle makes the next bind rebuild the texture, since 0 never names an OpenGL
// texture.
void Texture::onQELmodeChange(int from, int to) {
    if (from == 2 && to == 1 && glTexHandle) {
        GLuint handle = glTexHandle;
        glDeleteTextures(1, &handle);
        glTexHandle = 0;
    }
}
