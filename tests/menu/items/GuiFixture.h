#pragma once
// GUI items on a screen in a real window (800 x 600, one world unit a pixel, world (0, 0) the
// centre): an engine object with the graphics device, the main archive, resources, the event
// manager and input; an application object with the tiny and small fonts built from the
// archive's glyph sheets; the two themes; and stand-in frame textures under the theme's names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeClock.h"
#include "TestSupport.h"
#include "engine/UColor.h"
#include "engine/Qel.h"
#include "engine/UString.h"

class Context;
class GUIthemeMinimal;
class GUIthemeStandard;
class QelBase;
class Texture;
class Global;

namespace guitest {

// Every texture a theme names, in style order of the standard theme.
const std::vector<std::string>& themeTextureNames();
// The colours of the stand-in frames: frame 0 disabled, 1 normal, 2 focused; the inner part of
// each frame is this colour, its border of 2 pixels is darker.
UColor standInFrameColour(int frame);

// Everything the items need, made current for the object's life. On the null device nothing
// opens a window (logic and death tests); on OpenGL a window of 800 x 600 opens.
class GuiWorld {
public:
    explicit GuiWorld(GraphicsDeviceKind device);
    ~GuiWorld();
    GuiWorld(const GuiWorld&) = delete;
    GuiWorld& operator=(const GuiWorld&) = delete;

    Global* app = nullptr;
    Context* screen = nullptr; // what the tests put items on
    GUIthemeStandard* themeStandard = nullptr;
    GUIthemeMinimal* themeMinimal = nullptr;
    std::vector<Texture*> frameTextures; // in the order of themeTextureNames

private:
    QelBase* resources = nullptr;
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the mouse to a world point of the screen at depth 0.
    void moveMouseTo(float x, float y);
    // One frame of the engine: the screen ticks dt seconds on its own clock, the event manager
    // turns the input into events, and the screen is drawn.
    void frame(double dt);
    // Presses the key (typing the character, when given) for one frame and releases it after.
    void pressKey(int keyNumber, char character = 0);
    // Presses the left mouse button at a world point for one frame and releases it after.
    void click(float x, float y);
    // Draws the screen into the cleared back buffer.
    void draw();
    // The RGB bytes of the back buffer, rows from the bottom.
    std::string readBuffer();
    // Saves the back buffer as a JPEG in the test's output folder; returns its path.
    std::string saveScreenshot(const std::string& name);

    u3test::ScopedAppData appData;
    u3test::FakeClock clock;
    GuiWorld* world = nullptr;
    Context* screen = nullptr;
    GUIthemeStandard* themeStandard = nullptr;
    GUIthemeMinimal* themeMinimal = nullptr;
};

} // namespace guitest
