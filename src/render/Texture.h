#pragma once
// One image in OpenGL texture memory with the skins cut from it. Images larger than the
// OpenGL texture are halved or cut into a grid of sub-textures whose skins become mosaics.
// When the presentation is lost the OpenGL objects are dropped and rebuilt at the next bind.
#include <vector>

#include "engine/ImageRect.h"
#include "engine/UString.h"
#include "object/QelBase.h"

class MemoryImageFile;
class Skin;

enum TextureFlags {
    TEXTURE_FORCE_ALPHA = 1,
    TEXTURE_HALVE_TO_FIT = 2,
    TEXTURE_ALLOW_512 = 4,
    TEXTURE_KEEP_IMAGE = 8,
    TEXTURE_NO_DITHER = 16
};

class Texture : public QelBase {
    U3_DECLARE_CLASS()
public:
    Texture(); // textures are never made by the registry: fatal
    Texture(const UString& fileName, int flags);
    explicit Texture(MemoryImageFile* image);
    Texture(int w, int h, int flags);
    ~Texture() override;

    void onQELmodeChange(int from, int to) override;

    void createEmptyTexture(int w, int h, int flags);
    void copyImageData(MemoryImageFile* image, const ImageRect* source, const ImagePoint* destination);
    void loadSkins(const UString& tableFileName);
    // Texture coordinates left, top, right, bottom of a pixel rectangle.
    void pixelToUV(const ImageRect& r, float uv[4]) const;
    void bind();
    void recreate();
    void repopulateTexture();
    // On the kept image: fills the rectangle (all of it when null) and uploads it again. The
    // object's own clear stays callable beside it.
    using QelBase::clear;
    void clear(ImageRect* rect, bool white);

    int32_t width = 0;
    int32_t height = 0;
    int32_t requestedWidth = 0;
    int32_t requestedHeight = 0;
    std::vector<Skin*> skins;
    bool bHasAlpha = true;
    QelBase* subTextures = nullptr;
    int32_t lastBoundFrame = 0;
    int32_t realWidth = 0;
    int32_t realHeight = 0;
    int32_t scaleFactor = 1;
    MemoryImageFile* pSavedSourceData = nullptr;
    UString fileName;
    int32_t flags = 0;
    unsigned glTexHandle = 0;

private:
    void makeSubTextures();
    // The OpenGL object of realWidth x realHeight, bound; the internal format OpenGL chose.
    int createGLTexture();
    MemoryImageFile* loadImage();
    // Uploads a freshly loaded image as the constructor did (fit, halve or cut).
    void uploadImage(MemoryImageFile* image, bool firstTime);
    void cutImage(MemoryImageFile* image, bool firstTime);
};
