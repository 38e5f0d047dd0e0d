/*
 * Sets up just enough of an engine to draw with and reads the result back pixel by pixel. The
 * configuration files are written first, then TestEngine makes a bare Qel current and adds the
 * file manager, the configuration and the graphics device, in that order. The pixel helpers take
 * the window size from the current device, so they work only between SetUp and TearDown.
 */
#include "EngineFixture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <SDL/SDL.h>

#include "engine/Config.h"
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Platform.h"
#include "engine/Qel.h"
#include "render/QelGraphics.h"

TestEngine::TestEngine(GraphicsDeviceKind device) : engine(new Qel(Qel::Bare{})) {
    qel = engine;
    if (device == GRAPHICS_OPENGL) {
        UString failure = startVideo();
        if (!failure.empty()) {
            // The test fails with the reason; the OpenGL device, which asks the video driver
            // for its modes, is never made without one: the null device stands in.
            ADD_FAILURE() << "SDL_Init: " << failure;
            device = GRAPHICS_NULL;
        }
    }
    // The device comes last, when the configuration and the file manager are already in place.
    engine->fileManager = new FileManager(false); // data files straight from the disk
    engine->config = new MemoryIniFile(Config::getCFGfile());
    engine->graphics = QelGraphics::create(device);
}

// Goes in the reverse order of creation. The device is deleted while SDL and the global qel still
// exist, and each pointer is cleared so that nothing finds a deleted part.
TestEngine::~TestEngine() {
    delete engine->graphics;
    engine->graphics = nullptr;
    delete engine->config;
    engine->config = nullptr;
    delete engine->fileManager;
    engine->fileManager = nullptr;
    SDL_Quit();
    qel = nullptr;
    delete engine;
}

void writeEngineFiles(const std::string& workPath, const std::string& dataPath, const std::string& graphicsKeys) {
    u3test::writeStaticConfig(workPath);
    std::filesystem::create_directories(dataPath + "/1.11");
    // The extra keys follow the heading directly, so they belong to that section.
    u3test::writeFile(dataPath + "/1.11/BramboXmasdemo.cfg", "[QelGraphics]\n" + graphicsKeys);
}

void EngineTest::SetUp() {
    writeEngineFiles(appData.workPath(), appData.dataPath(), graphicsKeys());
    engine = new TestEngine();
}

// World y points up and window rows count down. At 800 by 600, the point (10, 20) gives px 410 and
// py 320, and so row 600 - 1 - 320 = 279.
Pixel EngineTest::worldPixel(float x, float y) {
    QelGraphics* g = qel->graphics;
    float px = (float)g->screenWidth / 2 + x * (float)g->screenWidth / (float)g->fovWidth;
    float py = (float)g->screenHeight / 2 + y * (float)g->screenHeight / (float)g->fovHeight;
    return readPixel((int)floorf(px), g->screenHeight - 1 - (int)floorf(py));
}

void EngineTest::TearDown() {
    delete engine;
    engine = nullptr;
}

Pixel EngineTest::readPixel(int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    // Reads the frame being drawn, so call this before the buffers are swapped. OpenGL counts rows
    // from the bottom, hence the flipped y below.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, qel->graphics->screenHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult pixelNear(Pixel a, Pixel e, int tolerance) {
    if (abs(a.r - e.r) <= tolerance && abs(a.g - e.g) <= tolerance && abs(a.b - e.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << a.r << "," << a.g << "," << a.b << ") expected (" << e.r << ","
                                         << e.g << "," << e.b << ")";
}

void writeTga(const std::string& path, int width, int height, uint32_t (*colour)(int x, int y)) {
    std::string bytes(18, '\0');
    bytes[2] = 2;
    // Sizes are stored low byte first: a width of 300 becomes 44 and 1.
    bytes[12] = (char)(width & 255);
    bytes[13] = (char)(width >> 8);
    bytes[14] = (char)(height & 255);
    bytes[15] = (char)(height >> 8);
    bytes[16] = 32;
    bytes[17] = 8;
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        int y = height - 1 - fileRow; // stored bottom up
        for (int x = 0; x < width; ++x) {
            uint32_t c = colour(x, y);
            bytes += (char)((c >> 16) & 255); // blue
            bytes += (char)((c >> 8) & 255); // green
            bytes += (char)(c & 255); // red
            bytes += (char)(c >> 24); // alpha
        }
    }
    u3test::writeFile(path, bytes);
}

void ArchiveEngineTest::SetUp() {
    // Must come first, since it creates the engine whose file manager is replaced here.
    EngineTest::SetUp();
    delete qel->fileManager;
    qel->fileManager = new FileManager();
    qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat");
}
