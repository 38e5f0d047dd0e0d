#pragma once
// The screen-test fixture: menus and game screens on the real screen stack, without the loader.
//
// - The engine starts in full (Qel()) in an 800 x 600 window under the test run's X server
//   with Mesa's software OpenGL and SDL's dummy audio (TestEnvironment.cpp), with its per-user
//   files in a temporary folder (ScopedAppData) and a static configuration in a temporary
//   working folder. At that size and the default view a world unit at depth 0 is one pixel and
//   world (0, 0) is window pixel (400, 300).
// - Time comes from the fixture's FakeClock only: frame(seconds) moves it and runs one engine
//   frame whose frame delta is exactly that step (the frame limiter does not pace). The frame
//   draws as the game does, but no pixel of it is filled (u3test::UnseenDrawing): a test looks at
//   a picture that draw() makes. A fixture that measures whole frames sets framesSeen.
// - The build's main archive is mounted; of its resources only those a test names are made
//   and registered (addTexture, addFont), plus "mousePointer", which the stack's pointer
//   needs. They belong to the application object's root object, as the loader's do.
// - The application object is a bare Global (no screens of its own, player data from the
//   temporary folder) that owns the stack; the menu library's classes are registered.
// - Keys and mouse buttons are set directly in the input's arrays (keys, mouseButtons, and
//   the mouse position mousePos); the input does not read them from SDL. After each frame the
//   fixture copies them into oldKeys and oldMouseButtons, so a key set before a frame went
//   down in that frame only and is held in the frames after, until the test clears it.
//
// RecordingScreen is a screen that logs what the stack does to it (activations,
// deactivations, ticks, draws and its deletion) into a shared ScreenLog.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "NeedsDisplay.h"
#include "TestSupport.h"
#include "engine/UColor.h"
#include "scene/Context.h"

class ContextManager;
class FontQuad;
class MemoryImageFile;
class Texture;

namespace u3test {

// A window size that a parameterised screen test runs at, and its name in the tests' names
// ("800x600").
struct WindowSize {
    int width, height;
};
inline std::string windowSizeName(const ::testing::TestParamInfo<WindowSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Entries "<name> activate first", "<name> activate", "<name> deactivate closing",
// "<name> deactivate", "<name> tick", "<name> draw", "<name> deleted".
using ScreenLog = std::vector<std::string>;

class RecordingScreen : public Context {
public:
    RecordingScreen(ScreenLog& log, const std::string& name);
    ~RecordingScreen() override;
    void onActivate(bool firstTime) override;
    void onDeactivate(bool closing) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // Runs in the screen's tick, after the tick is logged (to push, close or check there).
    std::function<void(RecordingScreen&)> onTick;
    ScreenLog& log;
    std::string name;
};

class ScreenTest : public ::testing::Test, NeedsDisplay {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes a texture of the mounted archive with the texture flags and registers it and its
    // skins under name and "name:<index>"; a path beginning with "/" is read from the disk.
    Texture* addTexture(const std::string& path, int flags, const std::string& name);
    // Makes one of the game's six fonts ("fontSmall", ...) from its glyph sheets in the archive
    // as the loader does, registers it under its name and sets the application object's member.
    FontQuad* addFont(const std::string& name);
    // Makes the menus' background and foreground layers as start-up does, for screens that show
    // them (the application object owns them).
    void makeMenuLayers();
    // Moves the clock by the step, runs one engine frame on the stack (its picture unseen) and
    // rolls the key and button arrays into their previous-frame copies.
    void frame(double seconds = 0.02);
    // Clears the back buffer with the colour, draws the stack on it (no tick, nothing
    // presented) and keeps the picture for pixel().
    void draw(UColor background = UColor(0, 0, 0, 255));
    // A pixel of the last draw, counted from the window's top-left corner, and the pixel that
    // holds a world point at depth 0 under the default view.
    UColor pixel(int x, int y) const;
    UColor worldPixel(float x, float y) const;
    const MemoryImageFile& picture() const { return *lastPicture; }
    // Writes the last draw as a PNG file of that name into the folder U3_SCREENSHOT_DIR names,
    // for a person to look at; nothing without the variable.
    void keep(const std::string& name) const;

    // Further lines of the engine configuration's graphics section ("screenWidth=1024\n"), set
    // by a fixture before SetUp.
    std::string graphicsSettings;
    // Whether frame() fills the window's pixels as the game does (for a fixture that measures
    // whole frames).
    bool framesSeen = false;
    // Whether each frame lasts exactly its step for the game (the engine's frame delta), rather
    // than what the millisecond clock rounds it to: for a fixture that replays a route recorded at
    // an exact step.
    bool exactFrames = false;
    // Textures filtered as a player's settings filter them (bilinear), instead of the nearest
    // texel that keeps the pixels of most picture tests exact; set by a fixture before SetUp.
    bool bilinearFilter = false;
    ScopedAppData app;
    FakeClock clock;
    ContextManager* stack = nullptr;

private:
    std::shared_ptr<MemoryImageFile> lastPicture;
};

} // namespace u3test
