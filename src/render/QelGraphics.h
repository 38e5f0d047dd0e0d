#pragma once
// The video device: the one object that talks to SDL's video functions and holds the global
// OpenGL state. It chooses the video mode, opens the window with an OpenGL context, sets the
// projection so that a fixed field of view in world units fills the screen, and offers the
// few state changes the rest of the engine makes.
//
// The null device (GRAPHICS_NULL) reads the same keys but opens no window and makes no SDL
// video or OpenGL call: its state changes and presentation do nothing, the configured screen
// size stands, and textures, vertex buffers and renderables built while it is the engine's
// device keep their sizes, skins and statistics without touching OpenGL.
#include <cstdint>
#include <vector>

#include "engine/Qel.h"
#include "engine/UString.h"

class Matrix;
class RuntimeClass;
class MemoryImageFile;
struct UColor;
struct SDL_Surface;
struct SDL_VideoInfo;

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
    explicit QelGraphics(GraphicsDeviceKind kind = GRAPHICS_OPENGL);
    virtual ~QelGraphics();

    bool isNull() const { return deviceKind == GRAPHICS_NULL; }
    // True while the engine's device is the null device; the render library then makes no
    // OpenGL call. Without an engine or a device the OpenGL path stays.
    static bool nullDeviceInUse();

    static RuntimeClass* classDescriptor();
    virtual RuntimeClass* getRuntimeClass() const;

    void calcClosestMatchParameters(bool* fullScreen, int* width, int* height);
    bool restorePresentation();
    void changePresentationParameters(int width, int height, bool fullScreen, bool bilinearFilter, bool vSync);
    void setGlobalRenderState();
    void clear(UColor c);
    void setAlphaBlend(bool on);
    void setTextureParameters();
    void present();
    void loadIdentity();
    void loadMatrix(const Matrix& m);
    void setProjection(const Matrix& m);
    void getProjection(Matrix& out);
    MemoryImageFile* grabFrame(bool* ok);
    void saveScreenshot(const UString& fileName);
    void dumpVideoInfo(const SDL_VideoInfo* info);
    // Called by the fatal path after it has left full screen; nothing to do on this platform.
    virtual void platformErrorHook();

    // The mode choice itself, free of the platform: the request in the three arguments is
    // replaced by the mode to use, given the desktop size and the full-screen modes offered.
    static void chooseMode(const FullScreenModes& modes, int desktopWidth, int desktopHeight, bool* fullScreen,
                           int* width, int* height);
    static FullScreenModes queryFullScreenModes();

    // The fatal path's steps for the window: the crash screenshot, and leaving full screen
    // followed by the platform's error hook. Neither raises another fatal error.
    void saveCrashScreenshot(const UString& path);
    void leaveFullScreenAfterError();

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
    GraphicsDeviceKind deviceKind = GRAPHICS_OPENGL;

private:
    bool openVideoMode(bool fatalOnFailure);
};
