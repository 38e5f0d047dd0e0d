/*
 * Holds what both devices share: the settings, the choice of a video mode and the writing of
 * frames to files. The constructor gives each setting a default that the configuration may
 * replace. A device ends its start with becomeTheDisplay; from then on currentDisplay answers the
 * lower layers from whatever qel->graphics holds, until the destructor removes that source. The
 * mode choice works on its arguments alone, so it needs neither a window nor a started device.
 */
#include "render/QelGraphics.h"

#include "engine/DisplayInfoSource.h"
#include "engine/Log.h"
#include "engine/MemoryImageFile.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "object/RuntimeClass.h"
#include "render/NullGraphics.h"
#include "render/OpenGLGraphics.h"

namespace {

const char* const SECTION = "QelGraphics";

// Without an engine or a configuration the member keeps the value it had before the call, which is
// why callers assign the default first.
void configInt(const char* key, int32_t& member, int32_t lowest, int32_t highest) {
    if (qel && qel->config)
        qel->config->configInt(SECTION, key, member, lowest, highest);
}

void configBool(const char* key, bool& member) {
    if (qel && qel->config)
        qel->config->configBool(SECTION, key, member);
}

const char* modeName(bool fullScreen) { return fullScreen ? "fullscreen" : "windowed"; }

// What the layers below the device (input, cameras) read of the display.
struct CurrentDisplay : DisplayInfoSource {
    // The device is looked up at each call instead of being remembered, so this static object
    // never holds a pointer to a deleted one. With no engine or no device the answer is a default
    // DisplayInfo.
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

// The extension of the file name itself (after the last '/'), so that a folder whose name
// happens to contain ".tga" or ".bmp" never selects another writer.
UString fileExtension(const UString& path) {
    // For "shots.tga/frame" the last dot is at 5 and the name starts at 10, so the result is
    // empty. For "shots.tga/frame.bmp" it is ".bmp", with the dot and in the case it was written.
    size_t slash = path.find_last_of('/');
    size_t nameStart = slash == UString::npos ? 0 : slash + 1;
    size_t dot = path.find_last_of('.');
    if (dot == UString::npos || dot < nameStart)
        return UString();
    return UString(path.substr(dot));
}

} // namespace

// Registered under its own name, without parent or factory: there is one device per process.
static RuntimeClass qelGraphicsClass(RuntimeClass::hashName("QelGraphics"), "QelGraphics", nullptr, nullptr);
RuntimeClass* QelGraphics::classDescriptor() { return &qelGraphicsClass; }
RuntimeClass* QelGraphics::getRuntimeClass() const { return &qelGraphicsClass; }

bool QelGraphics::nullDeviceInUse() { return qel && qel->graphics && qel->graphics->isNull(); }

// Every kind other than GRAPHICS_NULL gives the OpenGL device. The object comes from a plain new,
// so whoever receives it has to delete it.
QelGraphics* QelGraphics::create(GraphicsDeviceKind kind) {
    if (kind == GRAPHICS_NULL)
        return new NullGraphics();
    return new OpenGLGraphics();
}

QelGraphics::QelGraphics(GraphicsDeviceKind kind) : deviceKind(kind) {
    qelLog("QelGraphics", "Starting...");

    // The order matters in each pair below: the default goes into the member first, then the
    // configuration gets the member by reference.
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

    // Height over width, so the defaults give 600 / 800 = 0.75 and not 1.33. It comes from the
    // field of view, so a different screen size alone does not alter it.
    aspect = (float)fovHeight / (float)fovWidth;
}

QelGraphics::~QelGraphics() { DisplayInfoSource::set(nullptr); }

void QelGraphics::becomeTheDisplay() {
    DisplayInfoSource::set(&currentDisplay);
    qelLog("QelGraphics", "Started.");
}

// Only these five settings go back; the field of view and the hardware switches are read at the
// start but not written here.
void QelGraphics::saveSettings() {
    if (MemoryIniFile* ini = qel ? qel->config : nullptr) {
        ini->setInt(SECTION, "screenWidth", screenWidth);
        ini->setInt(SECTION, "screenHeight", screenHeight);
        ini->setBool(SECTION, "bFullScreen", bFullScreen);
        ini->setBool(SECTION, "bBilinearFilter", bBilinearFilter);
        ini->setBool(SECTION, "bUseVSync", bUseVSync);
    }
}

void QelGraphics::chooseMode(const FullScreenModes& modes, int desktopW, int desktopH, bool* fullScreen, int* width,
                             int* height) {
    qelLog("calcClosestMatchParameters", "Requested mode %dx%d, %s.", *width, *height, modeName(*fullScreen));
    bool fs = *fullScreen;
    int w = *width;
    int h = *height;

    if (fs) {
        // An empty list counts as no modes at all and ends in the windowed fallback, which also
        // keeps sizes[0] below valid.
        if (modes.kind == FullScreenModes::LIST && !modes.sizes.empty()) {
            bool found = false;
            int bestW = 0, bestH = 0;
            for (const FullScreenModes::Size& m : modes.sizes) {
                // A mode must fit into the request and be at least as large as the best so far in
                // both directions. For a request of 1000x700, 800x600 followed by 960x540 leaves
                // 800x600, because 540 is below 600; in the opposite order 960x540 stays. The
                // platform's order therefore decides between such modes.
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
            // Wider than every entry of the window table, so the search below starts at 1024x768
            // and only the desktop limits the result.
            w = 99999;
        }
    }

    if (!fs) {
        static const int W[5] = {320, 512, 640, 800, 1024};
        static const int H[5] = {240, 384, 480, 600, 768};
        int b = 0;
        // Picks the widest entry that is no wider than the request; the requested height plays no
        // part. A width of 700 gives 640x480, and a width under 320 stays at entry 0.
        for (int i = 0; i < 5; ++i)
            if (W[i] <= w)
                b = i;
        int j = 0;
        // Steps down until the window is strictly smaller than the desktop in both directions. On
        // a 1024x768 desktop the largest entry fails and 800x600 is taken. If nothing fits, j
        // stays 0 and the window is 320x240.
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

// The comparison is case-sensitive, and a name with another extension writes nothing and reports
// nothing. The image stays the caller's to delete.
void QelGraphics::writeImage(MemoryImageFile* image, const UString& fileName) {
    UString extension = fileExtension(fileName);
    if (extension == ".tga")
        image->saveTGA(fileName);
    else if (extension == ".bmp")
        image->saveBMP(fileName);
    else if (extension == ".jpg")
        image->saveJPG(fileName, 60);
}

void QelGraphics::saveCrashScreenshot(const UString& path) {
    // Inside the fatal path: a frame that cannot be read is not written, and nothing here may
    // raise another fatal error.
    bool ok = false;
    // The image belongs to this function and is deleted whether or not it was written. Only a
    // ".jpg" path produces a file here.
    MemoryImageFile* image = grabFrame(&ok);
    if (ok && fileExtension(path) == ".jpg")
        image->saveJPG(path, 60);
    delete image;
}
