#include "render/QelGraphics.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/Config.h"
#include "engine/DisplayInfoSource.h"
#include "engine/ErrorManager.h"
#include "engine/FatalPathSteps.h"
#include "engine/Log.h"
#include "engine/Logger.h"
#include "engine/Matrix.h"
#include "engine/MemoryImageFile.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/UColor.h"
#include "engine/Platform.h"
#include "engine/V3.h"
#include "object/RuntimeClass.h"
#include "render/SceneGraphicsGL.h"

namespace {

const char* const SECTION = "QelGraphics";

void configInt(const char* key, int32_t& member, int32_t lowest, int32_t highest) {
    if (qel && qel->config)
        qel->config->configInt(SECTION, key, member, lowest, highest);
}

void configBool(const char* key, bool& member) {
    if (qel && qel->config)
        qel->config->configBool(SECTION, key, member);
}

const char* modeName(bool fullScreen) { return fullScreen ? "fullscreen" : "windowed"; }

// The fatal path's window steps, on the engine's device.
struct WindowSteps : FatalPathSteps {
    void saveCrashScreenshot(const UString& path) override {
        if (qel && qel->graphics)
            qel->graphics->saveCrashScreenshot(path);
    }
    void leaveFullScreen() override {
        if (qel && qel->graphics)
            qel->graphics->leaveFullScreenAfterError();
    }
} windowSteps;

// What the layers below the device (input, cameras) read of the display.
struct CurrentDisplay : DisplayInfoSource {
    DisplayInfo displayInfo() override {
        DisplayInfo info;
        if (QelGraphics* g = qel ? qel->graphics : nullptr) {
            info.fovWidth = (float)g->fovWidth;
            info.fovHeight = (float)g->fovHeight;
            info.viewOffsetX = g->viewOffset[0];
            info.viewOffsetY = g->viewOffset[1];
            info.screenWidth = g->screenWidth;
            info.screenHeight = g->screenHeight;
            info.bFullScreen = g->bFullScreen;
        }
        return info;
    }
} currentDisplay;

UString fileExtension(const UString& path);

} // namespace

// Registered under its own name, without parent or factory: there is one device per process.
static RuntimeClass qelGraphicsClass(RuntimeClass::hashName("QelGraphics"), "QelGraphics", nullptr, nullptr);
RuntimeClass* QelGraphics::classDescriptor() { return &qelGraphicsClass; }
RuntimeClass* QelGraphics::getRuntimeClass() const { return &qelGraphicsClass; }

bool QelGraphics::nullDeviceInUse() { return qel && qel->graphics && qel->graphics->isNull(); }

QelGraphics::QelGraphics(GraphicsDeviceKind kind) : deviceKind(kind) {
    qelLog("QelGraphics", "Starting...");

    fovWidth = 800;
    configInt("fovWidth", fovWidth, 16, 16384);
    fovHeight = 600;
    configInt("fovHeight", fovHeight, 16, 16384);
    screenWidth = 800;
    configInt("screenWidth", screenWidth, 16, 16384);
    screenHeight = 600;
    configInt("screenHeight", screenHeight, 16, 16384);
    bFullScreen = true;
    configBool("bFullScreen", bFullScreen);
    bBilinearFilter = true;
    configBool("bBilinearFilter", bBilinearFilter);
    bUseReferenceDevice = false;
    configBool("bUseReferenceDevice", bUseReferenceDevice);
    bUseHardwareTL = true;
    configBool("bUseHardwareTL", bUseHardwareTL);
    bUseVSync = false;
    configBool("bUseVSync", bUseVSync);
    bEnableFontCache = true;
    configBool("bEnableFontCache", bEnableFontCache);
    bBrokenAlphaOp = false;
    configBool("bBrokenAlphaOp", bBrokenAlphaOp);
    bTFACTORSupport = false;
    configBool("bTFACTORSupport", bTFACTORSupport);
    bSimulate256x256TextureHW = true;
    configBool("bSimulate256x256TextureHW", bSimulate256x256TextureHW);

    aspect = (float)fovHeight / (float)fovWidth;

    if (isNull()) {
        // No display to ask: the configured size stands, and full colour depth, so that
        // images load as they are without dithering. Nothing to screenshot on a fatal error.
        bitsPerPixel = 32;
        qelLog("QelGraphics", "Null device: no window, no OpenGL.");
        DisplayInfoSource::set(&currentDisplay);
        qelLog("QelGraphics", "Started.");
        return;
    }

    SDL_WM_SetCaption(Config::getEditionName(), Config::getEditionName());

    qelLog("QelGraphics", "Desktop SDL_GetVideoInfo():");
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info) {
        desktopWidth = info->current_w;
        desktopHeight = info->current_h;
        dumpVideoInfo(info);
    }

    qelLog("QelGraphics", "Available fullscreen resolutions:");
    FullScreenModes modes = queryFullScreenModes();
    if (modes.kind == FullScreenModes::ANY_SIZE) {
        qelLog("QelGraphics", "\tAll resolutions are supported.");
    } else if (modes.kind == FullScreenModes::NONE) {
        qelLog("QelGraphics", "\tNo resolutions are supported, reverting to windowed mode.");
        bFullScreen = false;
    } else {
        for (const FullScreenModes::Size& s : modes.sizes)
            qelLog("QelGraphics", "\tFound: %dx%d", s.width, s.height);
    }

    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    restorePresentation();

    qelLog("QelGraphics", "Created SDL_GetVideoInfo():");
    dumpVideoInfo(SDL_GetVideoInfo());

    auto glText = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? (const char*)s : "";
    };
    qelLog("QelGraphics", "OpenGL GL_VENDOR: %s", glText(GL_VENDOR));
    qelLog("QelGraphics", "OpenGL GL_RENDERER: %s", glText(GL_RENDERER));
    qelLog("QelGraphics", "OpenGL GL_VERSION: %s", glText(GL_VERSION));
    qelLog("QelGraphics", "OpenGL GL_EXTENSIONS: %s", glText(GL_EXTENSIONS));
    DisplayInfoSource::set(&currentDisplay);
    ErrorManager::addSteps(&windowSteps);
    qelLog("QelGraphics", "Started.");
}

QelGraphics::~QelGraphics() {
    ErrorManager::removeSteps(&windowSteps);
    DisplayInfoSource::set(nullptr);
    if (MemoryIniFile* ini = qel ? qel->config : nullptr) {
        ini->setInt(SECTION, "screenWidth", screenWidth);
        ini->setInt(SECTION, "screenHeight", screenHeight);
        ini->setBool(SECTION, "bFullScreen", bFullScreen);
        ini->setBool(SECTION, "bBilinearFilter", bBilinearFilter);
        ini->setBool(SECTION, "bUseVSync", bUseVSync);
    }
    // Leave full screen before the program ends; the saved key keeps the player's choice.
    if (bFullScreen) {
        bFullScreen = false;
        restorePresentation();
    }
}

FullScreenModes QelGraphics::queryFullScreenModes() {
    FullScreenModes result;
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    SDL_Rect** list = SDL_ListModes(info ? info->vfmt : nullptr, SDL_FULLSCREEN | SDL_ANYFORMAT | SDL_OPENGL);
    if (list == (SDL_Rect**)-1) {
        result.kind = FullScreenModes::ANY_SIZE;
    } else if (list) {
        result.kind = FullScreenModes::LIST;
        for (int i = 0; list[i]; ++i)
            result.sizes.push_back({list[i]->w, list[i]->h});
    }
    return result;
}

void QelGraphics::chooseMode(const FullScreenModes& modes, int desktopW, int desktopH, bool* fullScreen, int* width,
                             int* height) {
    qelLog("calcClosestMatchParameters", "Requested mode %dx%d, %s.", *width, *height, modeName(*fullScreen));
    bool fs = *fullScreen;
    int w = *width;
    int h = *height;

    if (fs) {
        if (modes.kind == FullScreenModes::LIST && !modes.sizes.empty()) {
            bool found = false;
            int bestW = 0, bestH = 0;
            for (const FullScreenModes::Size& m : modes.sizes) {
                if (m.width <= w && m.height <= h && m.width >= bestW && m.height >= bestH) {
                    bestW = m.width;
                    bestH = m.height;
                    found = true;
                }
            }
            if (!found) {
                // Nothing fits: the narrowest mode, the first among equals.
                const FullScreenModes::Size* smallest = &modes.sizes[0];
                for (const FullScreenModes::Size& m : modes.sizes)
                    if (m.width < smallest->width)
                        smallest = &m;
                bestW = smallest->width;
                bestH = smallest->height;
            }
            w = bestW;
            h = bestH;
        } else if (modes.kind == FullScreenModes::ANY_SIZE) {
            // Any size can be set: keep the requested one rather than an impossible giant mode.
            qelLog("calcClosestMatchParameters", "All resolutions are supported?!");
        } else {
            qelLog("calcClosestMatchParameters", "No fullscreen modes found, reverting to windowed mode.");
            fs = false;
            w = 99999;
        }
    }

    if (!fs) {
        static const int W[5] = {320, 512, 640, 800, 1024};
        static const int H[5] = {240, 384, 480, 600, 768};
        int b = 0;
        for (int i = 0; i < 5; ++i)
            if (W[i] <= w)
                b = i;
        int j = 0;
        for (int k = b; k >= 0; --k) {
            if (W[k] < desktopW && H[k] < desktopH) {
                j = k;
                break;
            }
        }
        w = W[j];
        h = H[j];
    }

    qelLog("calcClosestMatchParameters", "Best mode found %dx%d, %s.", w, h, modeName(fs));
    *fullScreen = fs;
    *width = w;
    *height = h;
}

void QelGraphics::calcClosestMatchParameters(bool* fullScreen, int* width, int* height) {
    if (isNull())
        return; // no modes to choose from: the request stands
    FullScreenModes modes;
    if (*fullScreen)
        modes = queryFullScreenModes();
    chooseMode(modes, desktopWidth, desktopHeight, fullScreen, width, height);
}

bool QelGraphics::openVideoMode(bool fatalOnFailure) {
    bool fs = bFullScreen;
    int w = screenWidth, h = screenHeight;
    calcClosestMatchParameters(&fs, &w, &h);
    bFullScreen = fs;
    screenWidth = w;
    screenHeight = h;

    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    Uint32 flags = SDL_ANYFORMAT | SDL_OPENGL;
    if (info && info->hw_available)
        flags |= SDL_HWSURFACE;
    int bits = info && info->vfmt ? info->vfmt->BitsPerPixel : 32;
    if (bFullScreen) {
        flags |= SDL_FULLSCREEN;
        bits = 32;
    }
    surfaceHandle = SDL_SetVideoMode(screenWidth, screenHeight, bits, flags);
    if (!surfaceHandle) {
        if (fatalOnFailure)
            qelFatalAssert("restorePresentation", __FILE__, __LINE__, SDL_GetError(), "surfaceHandle!=NULL");
        return false;
    }
    info = SDL_GetVideoInfo();
    bitsPerPixel = info && info->vfmt ? info->vfmt->BitsPerPixel : 0;
    return true;
}

bool QelGraphics::restorePresentation() {
    if (isNull())
        return true;
    openVideoMode(true);
    setGlobalRenderState();
    return true;
}

void QelGraphics::changePresentationParameters(int width, int height, bool fullScreen, bool bilinearFilter,
                                               bool vSync) {
    bBilinearFilter = bilinearFilter;
    bUseVSync = vSync;
    if (isNull()) {
        bFullScreen = fullScreen;
        screenWidth = width;
        screenHeight = height;
        return;
    }
    bool fs = fullScreen;
    int w = width, h = height;
    calcClosestMatchParameters(&fs, &w, &h);
    bool changed = fs != bFullScreen || w != screenWidth || h != screenHeight;
    bFullScreen = fs;
    screenWidth = w;
    screenHeight = h;
    if (changed) {
        qelLog("changePresentationParameters", "Restarting to apply configuration.");
        if (qel)
            qel->bRestartPresentation = true;
    } else {
        setGlobalRenderState();
    }
}

void QelGraphics::setGlobalRenderState() {
    if (isNull())
        return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glViewport(0, 0, screenWidth, screenHeight);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(1.0, -1.0, -aspect, aspect, 1.0, 999999.0);
    setLookAt(V3(0.0f, 0.0f, (float)-(fovWidth / 2)), V3(0.0f, 0.0f, 0.0f), V3(0.0f, 1.0f, 0.0f));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    setAlphaBlend(true);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    setTextureParameters();

    GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        qelFatalAssert("setGlobalRenderState", __FILE__, __LINE__, ErrorManager::getGLErrorString(error).c_str(), "0");
}

void QelGraphics::clear(UColor c) {
    if (isNull())
        return;
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void QelGraphics::setAlphaBlend(bool on) {
    if (isNull())
        return;
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_NOTEQUAL, 0.0f);
    } else {
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
    }
}

void QelGraphics::setTextureParameters() {
    if (isNull())
        return;
    GLint filter = bBilinearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void QelGraphics::present() {
    if (isNull())
        return;
    glFlush();
    SDL_GL_SwapBuffers();
}

void QelGraphics::loadIdentity() {
    if (!isNull())
        glLoadIdentity();
}

void QelGraphics::loadMatrix(const Matrix& m) {
    if (!isNull())
        glLoadMatrixf(m.m);
}

void QelGraphics::setProjection(const Matrix& m) {
    if (isNull())
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m.m);
    glMatrixMode(GL_MODELVIEW);
}

void QelGraphics::getProjection(Matrix& out) {
    if (isNull()) {
        out = Matrix(); // the null device keeps no projection
        return;
    }
    glGetFloatv(GL_PROJECTION_MATRIX, out.m);
}

MemoryImageFile* QelGraphics::grabFrame(bool* ok) {
    if (ok)
        *ok = false;
    MemoryImageFile* image = new MemoryImageFile(screenWidth, screenHeight);
    if (isNull())
        return image; // no frame to read: a blank image, not ok
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels);
    if (glGetError() == GL_NO_ERROR) {
        // OpenGL reads bottom up; images keep their top row first. The row buffer is as wide
        // as the frame, whatever the window size.
        size_t rowBytes = (size_t)screenWidth * 4;
        std::vector<unsigned char> row(rowBytes);
        unsigned char* bytes = (unsigned char*)image->pixels;
        for (int top = 0, bottom = screenHeight - 1; top < bottom; ++top, --bottom) {
            unsigned char* a = bytes + (size_t)top * rowBytes;
            unsigned char* b = bytes + (size_t)bottom * rowBytes;
            memcpy(row.data(), a, rowBytes);
            memcpy(a, b, rowBytes);
            memcpy(b, row.data(), rowBytes);
        }
        if (ok)
            *ok = true;
    }
    return image;
}

namespace {

// The extension of the file name itself (after the last '/'), so that a folder whose name
// happens to contain ".tga" or ".bmp" never selects another writer.
UString fileExtension(const UString& path) {
    size_t slash = path.find_last_of('/');
    size_t nameStart = slash == UString::npos ? 0 : slash + 1;
    size_t dot = path.find_last_of('.');
    if (dot == UString::npos || dot < nameStart)
        return UString();
    return UString(path.substr(dot));
}

} // namespace

void QelGraphics::saveScreenshot(const UString& fileName) {
    if (isNull())
        return;
    MemoryImageFile* image = grabFrame(nullptr);
    UString extension = fileExtension(fileName);
    if (extension == ".tga")
        image->saveTGA(fileName);
    else if (extension == ".bmp")
        image->saveBMP(fileName);
    else if (extension == ".jpg")
        image->saveJPG(fileName, 60);
    delete image;
}

void QelGraphics::saveCrashScreenshot(const UString& path) {
    // Inside the fatal path: a frame that cannot be read is not written, and nothing here may
    // raise another fatal error.
    bool ok = false;
    MemoryImageFile* image = grabFrame(&ok);
    if (ok && fileExtension(path) == ".jpg")
        image->saveJPG(path, 60);
    delete image;
}

void QelGraphics::leaveFullScreenAfterError() {
    if (bFullScreen && !isNull()) {
        bFullScreen = false;
        openVideoMode(false);
    }
    platformErrorHook();
}

void QelGraphics::platformErrorHook() {}

void QelGraphics::dumpVideoInfo(const SDL_VideoInfo* info) {
    if (!info)
        return;
    Logger* logger = qel ? qel->logger : nullptr;
    if (!logger)
        return;
    auto d = [&](const char* name, int value) { logger->log("\t%s: %d", name, value); };
    auto x = [&](const char* name, unsigned value) { logger->log("\t%s: 0x%x", name, value); };
    d("info->hw_available", info->hw_available ? 1 : 0);
    d("info->wm_available", info->wm_available ? 1 : 0);
    d("info->blit_hw", info->blit_hw ? 1 : 0);
    d("info->blit_hw_CC", info->blit_hw_CC ? 1 : 0);
    d("info->blit_hw_A", info->blit_hw_A ? 1 : 0);
    d("info->blit_sw", info->blit_sw ? 1 : 0);
    d("info->blit_sw_CC", info->blit_sw_CC ? 1 : 0);
    d("info->blit_sw_A", info->blit_sw_A ? 1 : 0);
    d("info->blit_fill", info->blit_fill ? 1 : 0);
    d("info->video_mem", (int)info->video_mem);
    const SDL_PixelFormat* f = info->vfmt;
    if (f) {
        x("info->vfmt->palette", (unsigned)(uintptr_t)f->palette);
        d("info->vfmt->BitsPerPixel", f->BitsPerPixel);
        d("info->vfmt->BytesPerPixel", f->BytesPerPixel);
        d("info->vfmt->Rloss", f->Rloss);
        d("info->vfmt->Gloss", f->Gloss);
        d("info->vfmt->Bloss", f->Bloss);
        d("info->vfmt->Aloss", f->Aloss);
        d("info->vfmt->Rshift", f->Rshift);
        d("info->vfmt->Gshift", f->Gshift);
        d("info->vfmt->Bshift", f->Bshift);
        d("info->vfmt->Ashift", f->Ashift);
        x("info->vfmt->Rmask", f->Rmask);
        x("info->vfmt->Gmask", f->Gmask);
        x("info->vfmt->Bmask", f->Bmask);
        x("info->vfmt->Amask", f->Amask);
        x("info->vfmt->colorkey", f->colorkey);
        d("info->vfmt->alpha", f->alpha);
    }
    d("info->current_w", info->current_w);
    d("info->current_h", info->current_h);
}
