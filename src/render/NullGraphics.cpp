#include "render/NullGraphics.h"

#include "engine/Log.h"
#include "engine/Matrix.h"
#include "engine/MemoryImageFile.h"

NullGraphics::NullGraphics() : QelGraphics(GRAPHICS_NULL) {
    // No display to ask: the configured size stands, and full colour depth, so that images
    // load as they are without dithering. Nothing to screenshot on a fatal error.
    bitsPerPixel = 32;
    qelLog("QelGraphics", "Null device: no window, no OpenGL.");
    becomeTheDisplay();
}

NullGraphics::~NullGraphics() { saveSettings(); }

void NullGraphics::changePresentationParameters(int width, int height, bool fullScreen, bool bilinearFilter,
                                                bool vSync) {
    bBilinearFilter = bilinearFilter;
    bUseVSync = vSync;
    bFullScreen = fullScreen;
    screenWidth = width;
    screenHeight = height;
}

void NullGraphics::getProjection(Matrix& out) { out = Matrix(); }

MemoryImageFile* NullGraphics::grabFrame(bool* ok) {
    if (ok)
        *ok = false;
    return new MemoryImageFile(screenWidth, screenHeight);
}
