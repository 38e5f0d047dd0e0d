#pragma once
// The null device: it reads the same settings as the OpenGL device but opens no window and makes
// no SDL video or OpenGL call. Its state changes and presentation do nothing, the configured
// screen size stands (a new mode is taken as asked), and it has no frame to read. Textures,
// vertex buffers and renderables built while it is the engine's device keep their sizes, skins
// and statistics without touching OpenGL. Tools, benchmarks and tests without a display use it.
#include "engine/UColor.h"
#include "render/QelGraphics.h"

class NullGraphics : public QelGraphics {
public:
    NullGraphics();
    ~NullGraphics() override;

    void calcClosestMatchParameters(bool*, int*, int*) override {}
    bool restorePresentation() override { return true; }
    void changePresentationParameters(int width, int height, bool fullScreen, bool bilinearFilter, bool vSync) override;
    void setGlobalRenderState() override {}
    void clear(UColor) override {}
    void setAlphaBlend(bool) override {}
    void setTextureParameters() override {}
    void present() override {}
    void loadIdentity() override {}
    void loadMatrix(const Matrix&) override {}
    void setProjection(const Matrix&) override {}
    // It keeps no projection: the identity.
    void getProjection(Matrix& out) override;
    // A blank image of the screen's size, not ok.
    MemoryImageFile* grabFrame(bool* ok) override;
    void saveScreenshot(const UString&) override {}
    void leaveFullScreenAfterError() override {}
};
