#pragma once
// The graphics device in a real window (under Xvfb in the test run) with a test configuration:
// windowed 800 × 600, nearest filtering. At that size one world unit at depth 0 is one pixel
// and world (0, 0) is window pixel (400, 300). The render library sits below the engine hub,
// so these tests stand in an engine object holding what the device needs: the configuration
// and the device itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "NeedsDisplay.h"
#include "TestSupport.h"
#include "engine/Qel.h"

class Qel;

// An engine object made current with SDL's video started, the engine configuration read from
// the data folder and the graphics device created; all taken down again by the destructor. When
// the video does not start the test fails, and the null device is made in the OpenGL one's place.
class TestEngine {
public:
    // The null device needs no video: nothing asks the X server anything.
    explicit TestEngine(GraphicsDeviceKind device = GRAPHICS_OPENGL);
    ~TestEngine();
    Qel* engine;
};

struct Pixel {
    int r, g, b;
};

class EngineTest : public ::testing::Test, u3test::NeedsDisplay {
protected:
    void SetUp() override;
    void TearDown() override;

    // Extra lines for the engine configuration's [QelGraphics] section.
    virtual std::string graphicsKeys() { return "bFullScreen=No\nbBilinearFilter=No\n"; }

    // The colour of a window pixel counted from the top-left corner, read from the back buffer.
    static Pixel readPixel(int x, int y);
    // The pixel that holds a world point at depth 0 under the default view.
    static Pixel worldPixel(float x, float y);

    std::string dataFile(const std::string& name) const { return appData.dataPath() + "/1.11/" + name; }

    u3test::ScopedAppData appData;
    TestEngine* engine = nullptr;
};

// The same, with the game's main archive from the build mounted in place of the disk.
class ArchiveEngineTest : public EngineTest {
protected:
    void SetUp() override;
};

using u3test::decodeJpeg;
// The configuration files an engine needs to start in the current working and data folders.
void writeEngineFiles(const std::string& workPath, const std::string& dataPath, const std::string& graphicsKeys);

// Writes an uncompressed 32-bit TGA (rows bottom up); colour gives red in the low byte, then
// green, blue and alpha.
void writeTga(const std::string& path, int width, int height, uint32_t (*colour)(int x, int y));

::testing::AssertionResult pixelNear(Pixel actual, Pixel expected, int tolerance = 2);
