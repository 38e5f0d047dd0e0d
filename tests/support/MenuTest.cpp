/*
 * Registers the fonts, pictures and sounds that menu widgets look up by name, then lets a test
 * drive the pointer and Escape. The input helpers write straight into the engine's input state and
 * run frames themselves, so widgets react during those frames. Sounds are checked through a mark
 * that played() leaves on them, pixels through near() and whitish().
 */
#include "MenuTest.h"

#include <cstdlib>
#include <functional>

#include <SDL.h>

#include "GameFonts.h"
#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "engine/TimeKeeper.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "object/QelBase.h"
#include "render/FontQuad.h"
#include "render/Texture.h"

namespace u3test {

namespace {

// An uncompressed 32-bit TGA, stored bottom up.
std::string tga(int width, int height, const std::function<UColor(int x, int y, int w, int h)>& colour) {
    // The 18-byte header declares type 2 (uncompressed true colour), little-endian sizes (a width
    // of 130 is stored as 130, 0) and 32 bits per pixel, 8 of them alpha.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = (char)(width & 255);
    bytes[13] = (char)(width >> 8);
    bytes[14] = (char)(height & 255);
    bytes[15] = (char)(height >> 8);
    bytes[16] = 32;
    bytes[17] = 8;
    // The descriptor byte leaves the top-origin bit clear, so the last row is written first, while
    // colour() still counts y from the top.
    for (int row = height - 1; row >= 0; --row)
        for (int x = 0; x < width; ++x) {
            UColor c = colour(x, row, width, height);
            bytes += (char)c.b;
            bytes += (char)c.g;
            bytes += (char)c.r;
            bytes += (char)c.a;
        }
    return bytes;
}

// Two frames side by side, two transparent pixels apart: the frame and the highlight.
void writeItemFrames(const std::string& path, int frameWidth, int frameHeight) {
    const int w = frameWidth;
    writeFile(path, tga(2 * frameWidth + 2, frameHeight, [w](int x, int, int, int) {
                  if (x < w)
                      return FRAME_COLOUR;
                  if (x < w + 2)
                      return UColor(0, 0, 0, 0);
                  return HIGHLIGHT_COLOUR;
              }));
    // With 64-pixel frames, frame 0 covers x 0 to 63, the gap 64 and 65, and frame 1 starts at 66.
    // These rectangles must agree with the limits in the colour function above.
    writeFile(path + ".ini", formatString("[Skin 0]\nleft=0\ntop=0\nwidth=%d\nheight=%d\n"
                                          "[Skin 1]\nleft=%d\ntop=0\nwidth=%d\nheight=%d\n",
                                          frameWidth, frameHeight, frameWidth + 2, frameWidth, frameHeight));
}

} // namespace

void MenuTest::SetUp() {
    ScreenTest::SetUp();
    // A skip in the base set-up returns only from that call, so it has to be checked here as well.
    if (IsSkipped())
        return;
    for (const GameFont& f : gameFonts()) {
        FontQuad* font = new FontQuad();
        global->rootObject->add(font);
        buildGameFont(*font, f, [&](const std::string& path, int flags) {
            Texture* texture = new Texture(path, flags);
            global->rootObject->add(texture);
            return texture;
        });
        qel->resourceManager->addResource(f.name.c_str(), font);
    }

    std::string folder = app.workPath();
    writeItemFrames(folder + "/editbox.tga", 64, 32);
    writeItemFrames(folder + "/button.tga", 96, 48);
    addTexture(folder + "/editbox.tga", 0, "gui-game-editbox");
    addTexture(folder + "/button.tga", 0, "gui-game-button");
    // The panels are the game's own, so that a test sees them as a player does.
    addTexture("./gfx/gui/game/square.tga", 2, "gui-game-square");
    addTexture("./gfx/gui/game/square-opaque.tga", 2, "gui-game-square-opaque");

    clickSound = new Sound("./sfx/clickXP.ogg", false, 4);
    popSound = new Sound("./sfx/pop.ogg", false, 4);
    global->rootObject->add(clickSound);
    global->rootObject->add(popSound);
    qel->resourceManager->addResource("mouseClick", clickSound);
    qel->resourceManager->addResource("pop", popSound);
    // Sets the mark on both sounds, so that a test's first played() call reports only plays after
    // the set-up. The sounds must be registered by now, as played() finds them by name.
    played("mouseClick");
    played("pop");
}

Context* MenuTest::pushScreen() {
    Context* screen = new Context();
    screen->bDeleteWhenClosed = true;
    stack->push(screen);
    frame();
    return screen;
}

// The world point (-100, 50) becomes the mouse position (300, 350).
void MenuTest::mouseAt(float x, float y) { qel->input->mousePos = V3(400.0f + x, 300.0f + y, 0.0f); }

void MenuTest::clickAt(float x, float y) {
    mouseAt(x, y);
    qel->input->mouseButtons[0] = 1;
    frame();
    qel->input->mouseButtons[0] = 0;
}

void MenuTest::hover(float x, float y, Rest rest) {
    mouseAt(x, y);
    for (int f = 0; f < rest.frames; ++f)
        frame(rest.seconds);
}

void MenuTest::hoverAndClick(float x, float y, Rest rest) {
    hover(x, y, rest);
    clickAt(x, y);
}

// The release comes after the frame, so it is the next frame that sees the key up. Run a frame
// between two presses if the second is to count as new.
void MenuTest::pressEscape() {
    qel->input->keys[key::DIK_ESCAPE] = 1;
    frame();
    qel->input->keys[key::DIK_ESCAPE] = 0;
}

bool MenuTest::played(const char* soundName) {
    Sound* sound = static_cast<Sound*>(qel->resourceManager->find(soundName, true));
    // A play stamps the sound with the game time; the mark set here is never a game time.
    bool was = sound->lastPlayTime != -1000.0;
    sound->lastPlayTime = -1000.0;
    return was;
}

// Alpha is ignored and the tolerance is inclusive: with 3, a red of 93 matches 90 but 94 does not.
bool near(UColor p, UColor c, int tolerance) {
    return abs(p.r - c.r) <= tolerance && abs(p.g - c.g) <= tolerance && abs(p.b - c.b) <= tolerance;
}

// The limit is strict, so neither flat item colour passes: their brightest channel is exactly 200.
bool whitish(UColor p) { return p.r > 200 && p.g > 200 && p.b > 200; }

} // namespace u3test
