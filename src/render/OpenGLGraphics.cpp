/*
 * Opens the SDL window and drives fixed-function OpenGL in it. The screen size and full-screen
 * flag are the state shared by most steps: a requested mode is first matched against what the
 * display offers, then stored, and openVideoMode opens whatever is stored. Opening a mode is
 * followed by setGlobalRenderState, except on the way out of a fatal error. A change of mode while
 * running is only flagged for the engine, whereas a change of filter alone is applied at once.
 */
#include "render/OpenGLGraphics.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstring>

#include "engine/Config.h"
#include "engine/ErrorManager.h"
#include "engine/FatalPathSteps.h"
#include "engine/Log.h"
#include "engine/Logger.h"
#include "engine/Matrix.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/UColor.h"
#include "engine/Platform.h"
#include "engine/V3.h"
#include "render/SceneGraphicsGL.h"

namespace {

// The fatal path's window steps, on the engine's device.
struct WindowSteps : FatalPathSteps {
    // The device is looked up when the step runs, since a fatal error can come while there is no
    // engine or no device.
    void saveCrashScreenshot(const UString& path) override {
        if (qel && qel->graphics)
            qel->graphics->saveCrashScreenshot(path);
    }
    void leaveFullScreen() override {
        if (qel && qel->graphics)
            qel->graphics->leaveFullScreenAfterError();
    }
} windowSteps;

} // namespace

OpenGLGraphics::OpenGLGraphics() : QelGraphics(GRAPHICS_OPENGL) {
    SDL_WM_SetCaption(Config::getEditionName(), Config::getEditionName());

    qelLog("QelGraphics", "Desktop SDL_GetVideoInfo():");
    // Must be read before the first mode is set: until then SDL reports the desktop's size here,
    // afterwards the window's. chooseMode gets these values each time a mode is matched.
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

    // SDL takes this attribute into account only when a mode is set, so it has to come before
    // restorePresentation.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    restorePresentation();

    qelLog("QelGraphics", "Created SDL_GetVideoInfo():");
    dumpVideoInfo(SDL_GetVideoInfo());

    auto glText = [](GLenum name) {
        // glGetString returns null on an error, and a null must not reach the %s of the log.
        const GLubyte* s = glGetString(name);
        return s ? (const char*)s : "";
    };
    qelLog("QelGraphics", "OpenGL GL_VENDOR: %s", glText(GL_VENDOR));
    qelLog("QelGraphics", "OpenGL GL_RENDERER: %s", glText(GL_RENDERER));
    qelLog("QelGraphics", "OpenGL GL_VERSION: %s", glText(GL_VERSION));
    qelLog("QelGraphics", "OpenGL GL_EXTENSIONS: %s", glText(GL_EXTENSIONS));
    // Registered only once the window exists; the destructor removes the steps first, before it
    // touches the settings or the mode.
    ErrorManager::addSteps(&windowSteps);
    becomeTheDisplay();
}

OpenGLGraphics::~OpenGLGraphics() {
    ErrorManager::removeSteps(&windowSteps);
    saveSettings();
    // Leave full screen before the program ends; the saved key keeps the player's choice.
    if (bFullScreen) {
        bFullScreen = false;
        restorePresentation();
    }
}

// SDL_ListModes has three kinds of answer: -1 for any size, null for no mode at all, or an array
// of pointers ended by a null. For null the result keeps its default kind and an empty list.
FullScreenModes OpenGLGraphics::queryFullScreenModes() {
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

void OpenGLGraphics::calcClosestMatchParameters(bool* fullScreen, int* width, int* height) {
    FullScreenModes modes;
    // A windowed request does not ask SDL for modes; chooseMode then gets the default, empty
    // answer.
    if (*fullScreen)
        modes = queryFullScreenModes();
    chooseMode(modes, desktopWidth, desktopHeight, fullScreen, width, height);
}

// Matches the stored mode to the display and writes the outcome back before opening it, so the
// viewport and frame grabs use the matched size. On failure it either raises the fatal error or
// returns false, leaving bitsPerPixel as it was.
bool OpenGLGraphics::openVideoMode(bool fatalOnFailure) {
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
    // A window takes the depth of the current display, or 32 if that is unknown; full screen asks
    // for 32.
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
    // Asked again because the new mode can have another depth than the one requested.
    info = SDL_GetVideoInfo();
    bitsPerPixel = info && info->vfmt ? info->vfmt->BitsPerPixel : 0;
    return true;
}

bool OpenGLGraphics::restorePresentation() {
    openVideoMode(true);
    // A new mode can bring a new OpenGL context with default state, so the state is set again
    // after each opening.
    setGlobalRenderState();
    return true;
}

void OpenGLGraphics::changePresentationParameters(int width, int height, bool fullScreen, bool bilinearFilter,
                                                  bool vSync) {
    bBilinearFilter = bilinearFilter;
    bUseVSync = vSync;
    bool fs = fullScreen;
    int w = width, h = height;
    calcClosestMatchParameters(&fs, &w, &h);
    // Compared after matching, so a request that ends up as the current mode needs no restart. At
    // 800x600 in a window, asking for the same with another filter only sets the render state
    // again. Otherwise the fields hold the new mode at once, while the window follows with the
    // next restorePresentation.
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

void OpenGLGraphics::setGlobalRenderState() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glViewport(0, 0, screenWidth, screenHeight);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Left and right are swapped because the camera looks along +z, which would otherwise put +x
    // on the left. The half width is 1 at distance 1, so the plane z = 0 shows fovWidth units
    // across: with 800 the eye stands at z = -400 and sees x from -400 to 400.
    glFrustum(1.0, -1.0, -aspect, aspect, 1.0, 999999.0);
    setLookAt(V3(0.0f, 0.0f, (float)-(fovWidth / 2)), V3(0.0f, 0.0f, 0.0f), V3(0.0f, 1.0f, 0.0f));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    setAlphaBlend(true);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    setTextureParameters();

    // glGetError also reports an error left by an earlier call, so the failing call need not be in
    // this method.
    GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        qelFatalAssert("setGlobalRenderState", __FILE__, __LINE__, ErrorManager::getGLErrorString(error).c_str(), "0");
}

void OpenGLGraphics::clear(UColor c) {
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void OpenGLGraphics::setAlphaBlend(bool on) {
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_ALPHA_TEST);
        // Drops fully transparent pixels before they are blended.
        glAlphaFunc(GL_NOTEQUAL, 0.0f);
    } else {
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
    }
}

// Works on the texture bound at the time of the call, as OpenGL keeps wrap and filter per texture.
void OpenGLGraphics::setTextureParameters() {
    GLint filter = bBilinearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void OpenGLGraphics::present() {
    glFlush();
    SDL_GL_SwapBuffers();
}

void OpenGLGraphics::loadIdentity() { glLoadIdentity(); }

void OpenGLGraphics::loadMatrix(const Matrix& m) { glLoadMatrixf(m.m); }

void OpenGLGraphics::setProjection(const Matrix& m) {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m.m);
    // Back to the model matrix, which loadIdentity and loadMatrix expect to be selected.
    glMatrixMode(GL_MODELVIEW);
}

void OpenGLGraphics::getProjection(Matrix& out) { glGetFloatv(GL_PROJECTION_MATRIX, out.m); }

// The caller owns the returned image, also when ok is false; its rows are then not turned over.
// With double buffering OpenGL reads the back buffer by default, whose content is undefined after
// a swap, so a frame is to be grabbed before present.
MemoryImageFile* OpenGLGraphics::grabFrame(bool* ok) {
    if (ok)
        *ok = false;
    MemoryImageFile* image = new MemoryImageFile(screenWidth, screenHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels);
    if (glGetError() == GL_NO_ERROR) {
        // OpenGL reads bottom up; images keep their top row first. The row buffer is as wide
        // as the frame, whatever the window size.
        size_t rowBytes = (size_t)screenWidth * 4;
        std::vector<unsigned char> row(rowBytes);
        unsigned char* bytes = (unsigned char*)image->pixels;
        // Swaps rows from the outside in: with 600 rows, 0 and 599 first, 299 and 300 last. With
        // an odd height the middle row stays in place.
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

void OpenGLGraphics::saveScreenshot(const UString& fileName) {
    MemoryImageFile* image = grabFrame(nullptr);
    writeImage(image, fileName);
    delete image;
}

void OpenGLGraphics::leaveFullScreenAfterError() {
    if (bFullScreen) {
        bFullScreen = false;
        // Opens without the fatal flag, because this runs while a fatal error is being handled and
        // a failure here must not raise another. The render state is not set either, as that can
        // also end in a fatal error.
        openVideoMode(false);
    }
}

void OpenGLGraphics::dumpVideoInfo(const SDL_VideoInfo* info) {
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
        // Logs the pointer cut to the width of unsigned, which is enough to tell whether there is
        // a palette.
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
