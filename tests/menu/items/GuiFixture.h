#pragma once
// GUI items on a screen. GuiScreenTest puts them on a screen of the shared screen-test fixture
// (the real engine in a window, the real stack, fake clock, input arrays set directly); GuiWorld
// holds the same themes and resources on the null device, without a window, for tables and
// death tests. Both make the tiny and small fonts from the archive and register stand-in frame
// textures of their own under the names the themes look up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTest.h"
#include "engine/Qel.h"
#include "engine/UColor.h"

class Context;
class GUItheme;
class GUIthemeMinimal;
class GUIthemeStandard;
class QelBase;
class Texture;

namespace guitest {

// Every texture a theme names, in style order of the standard theme (the minimal theme's
// generic texture second).
const std::vector<std::string>& themeTextureNames();
// The colours of the stand-in frames: frame 0 disabled, 1 normal, 2 focused; the inner part of
// each frame is this colour, its border of 2 pixels darker. The invisible texture is
// transparent.
UColor standInFrameColour(int frame);
// Makes the stand-in frame textures, each owned by owner, registered under its theme name;
// in the order of themeTextureNames.
std::vector<Texture*> registerStandInFrames(QelBase* owner);

// On the null device: an engine object with files, resources, the event manager and input, an
// application object with the two fonts, the stand-in frames, both themes and a screen.
class GuiWorld {
public:
    GuiWorld();
    ~GuiWorld();
    GuiWorld(const GuiWorld&) = delete;
    GuiWorld& operator=(const GuiWorld&) = delete;

    Context* screen = nullptr;
    GUIthemeStandard* themeStandard = nullptr;
    GUIthemeMinimal* themeMinimal = nullptr;
    std::vector<Texture*> frameTextures;
};

// Tests that make a GuiWorld: the player files of its application object go to a temporary
// folder (made in the parent process of a death test).
class GuiWorldTest : public ::testing::Test {
protected:
    u3test::ScopedAppData appData;
};

// A screen on top of the stack to put items on; both themes owned by the application object.
class GuiScreenTest : public u3test::ScreenTest {
protected:
    void SetUp() override;

    // Sets the mouse to a world point of the screen at depth 0.
    void moveMouseTo(float x, float y);
    // Presses the key (typing the character, when given) for one frame and releases it for
    // the next.
    void pressKey(int keyNumber, char character = 0);
    // Presses the left mouse button at a world point for one frame and releases it after.
    void click(float x, float y);
    // Draws the screen alone (no pointer, no fader) on black; the picture as RGB bytes, rows
    // from the bottom.
    std::string drawScreen();
    // Saves the screen's last drawing as a JPEG in the build's screenshot folder and returns its
    // path; keeps it without loss too (keepPicture).
    std::string saveScreenshot(const std::string& name);

    Context* screen = nullptr;
    GUIthemeStandard* themeStandard = nullptr;
    GUIthemeMinimal* themeMinimal = nullptr;
    std::vector<Texture*> frameTextures;
};

} // namespace guitest

// The test suite of the items drawn on such a screen.
using GUIitems = guitest::GuiScreenTest;
