#pragma once
// The video device, as the rest of the engine sees it: the screen's settings, read from the
// configuration when the device starts and saved when it goes, and the few state changes,
// matrices and frame reads the engine asks for. Two devices stand behind it: the OpenGL device
// (OpenGLGraphics), the one object that talks to SDL's video functions and holds the global
// OpenGL state, and the null device (NullGraphics), for tools, benchmarks and tests without a
// display. QelGraphics::create makes the one asked for.
#include <cstdint>
#include <vector>

#include "engine/Qel.h"
#include "engine/UString.h"

class Matrix;
class RuntimeClass;
class MemoryImageFile;
struct UColor;
struct SDL_Surface;

// What the platform answers when asked for its full-screen modes.
struct FullScreenModes {
    enum Kind { NONE, ANY_SIZE, LIST };
    Kind kind = NONE;
    struct Size {
        int width;
        int height;
    };
    std::vector<Size> sizes; // in the platform's order, when kind is LIST
};

class QelGraphics {
public:
    // The device of the kind, started.
    static QelGraphics* create(GraphicsDeviceKind kind);
    virtual ~QelGraphics();
    QelGraphics(const QelGraphics&) = delete;
    QelGraphics& operator=(const QelGraphics&) = delete;

    bool isNull() const { return deviceKind == GRAPHICS_NULL; }
    // True while the engine's device is the null device; the render library then makes no
    // OpenGL call. Without an engine or a device the OpenGL path stays.
    static bool nullDeviceInUse();

    static RuntimeClass* classDescriptor();
    virtual RuntimeClass* getRuntimeClass() const;

    // The request in the three arguments is replaced by the mode the device will use.
    virtual void calcClosestMatchParameters(bool* fullScreen, int* width, int* height) = 0;
    // Opens (again) the window in the current settings; false when that failed.
    virtual bool restorePresentation() = 0;
    virtual void changePresentationParameters(int width, int height, bool fullScreen, bool bilinearFilter,
                                              bool vSync) = 0;
    virtual void setGlobalRenderState() = 0;
    virtual void clear(UColor c) = 0;
    virtual void setAlphaBlend(bool on) = 0;
    virtual void setTextureParameters() = 0;
    virtual void present() = 0;
    virtual void loadIdentity() = 0;
    virtual void loadMatrix(const Matrix& m) = 0;
    virtual void setProjection(const Matrix& m) = 0;
    virtual void getProjection(Matrix& out) = 0;
    // The frame as an image of the screen's size, top row first; ok tells whether it could be
    // read (a frame that could not is blank).
    virtual MemoryImageFile* grabFrame(bool* ok) = 0;
    // The frame as a .tga, .bmp or .jpg file, by the name's extension.
    virtual void saveScreenshot(const UString& fileName) = 0;

    // The mode choice itself, free of the platform: the request in the three arguments is
    // replaced by the mode to use, given the desktop size and the full-screen modes offered.
    static void chooseMode(const FullScreenModes& modes, int desktopWidth, int desktopHeight, bool* fullScreen,
                           int* width, int* height);

    // The fatal path's steps for the window: the crash screenshot, and leaving full screen.
    // Neither raises another fatal error.
    void saveCrashScreenshot(const UString& path);
    virtual void leaveFullScreenAfterError() = 0;

    float viewOffset[3] = {0, 0, 0};
    bool bFullScreen = false;
    bool bBilinearFilter = false;
    bool bUseVSync = false;
    bool bEnableFontCache = false;
    bool bUseReferenceDevice = false;
    bool bUseHardwareTL = false;
    bool bSimulate256x256TextureHW = false;
    int32_t fovWidth = 0;
    int32_t fovHeight = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t desktopWidth = 0;
    int32_t desktopHeight = 0;
    int32_t bitsPerPixel = 0;
    float aspect = 0.0f;
    bool bBrokenAlphaOp = false;
    bool bTFACTORSupport = false;
    bool bTextShadows = false;
    SDL_Surface* surfaceHandle = nullptr;
    const GraphicsDeviceKind deviceKind;

protected:
    // Reads the settings from the configuration and makes the device the display's source.
    explicit QelGraphics(GraphicsDeviceKind kind);
    // The last step of a device's start: it becomes what the layers below read of the display.
    void becomeTheDisplay();
    // Writes the player's settings back to the configuration; each device does so as it goes,
    // before it changes the mode.
    void saveSettings();
    // Writes the image as a .tga, .bmp or .jpg file, by the name's extension (the extension of
    // the file name itself, after the last '/').
    static void writeImage(MemoryImageFile* image, const UString& fileName);
};
