#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FixedDisplay.h"
#include "engine/DisplayInfo.h"
#include "engine/QelInput.h"

using namespace key;

namespace {

// A 1024 x 768 window showing the default 800 x 600 field of view.
DisplayInfo testDisplay() {
    DisplayInfo d;
    d.screenWidth = 1024;
    d.screenHeight = 768;
    return d;
}

// The SDL event queue with the dummy video driver: no real pointer or keyboard interferes,
// so the only events are the ones a test pushes.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(1024, 768, 0, 0), nullptr) << SDL_GetError();
        input = new QelInput();
        input->initMouse();
    }
    void TearDown() override {
        delete input;
        SDL_Quit();
    }
    u3test::FixedDisplay display{testDisplay()};

    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 0); }
    void key(SDLKey sym, bool down, Uint16 unicode = 0) {
        SDL_Event e = {};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.unicode = unicode;
        push(e);
    }
    void button(Uint8 which, bool down) {
        SDL_Event e = {};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = which;
        push(e);
    }
    void motion(Sint16 dx, Sint16 dy, Uint16 x = 10, Uint16 y = 10) {
        SDL_Event e = {};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        push(e);
    }
    void axis(Uint8 which, Sint16 value) {
        SDL_Event e = {};
        e.type = SDL_JOYAXISMOTION;
        e.jaxis.axis = which;
        e.jaxis.value = value;
        push(e);
    }
    void joyButton(Uint8 which, bool down) {
        SDL_Event e = {};
        e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.button = which;
        push(e);
    }
    // Hands every queued event to the input, then runs one frame of the given length.
    void frame(double delta = 0.015) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            input->handleEvent(e);
        input->update(delta);
    }

    QelInput* input = nullptr;
};

} // namespace

TEST_F(InputTest, ScanCodeTable) {
    struct Case {
        SDLKey sym;
        int number;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, 1},      {SDLK_RETURN, 28},     {SDLK_SPACE, 57},      {SDLK_F9, 67},        {SDLK_F10, 68},
        {SDLK_F11, 87},        {SDLK_F12, 88},        {SDLK_F13, 100},       {SDLK_F15, 102},      {SDLK_PAUSE, 197},
        {SDLK_BREAK, 197},     {SDLK_UP, 200},        {SDLK_LEFT, 203},      {SDLK_RIGHT, 205},    {SDLK_DOWN, 208},
        {SDLK_PAGEUP, 201},    {SDLK_PAGEDOWN, 209},  {SDLK_1, 2},           {SDLK_EXCLAIM, 2},    {SDLK_AT, 3},
        {SDLK_QUOTEDBL, 3},    {SDLK_0, 11},          {SDLK_RIGHTPAREN, 11}, {SDLK_a, 30},         {SDLK_z, 44},
        {SDLK_q, 16},          {SDLK_BACKQUOTE, 41},  {SDLK_LSHIFT, 42},     {SDLK_RSHIFT, 54},    {SDLK_LCTRL, 29},
        {SDLK_RCTRL, 157},     {SDLK_LALT, 56},       {SDLK_LMETA, 56},      {SDLK_RALT, 184},     {SDLK_MODE, 184},
        {SDLK_LSUPER, 219},    {SDLK_RSUPER, 221},    {SDLK_KP0, 82},        {SDLK_KP7, 71},       {SDLK_KP_ENTER, 156},
        {SDLK_KP_DIVIDE, 181}, {SDLK_KP_EQUALS, 141}, {SDLK_PRINT, 183},     {SDLK_BACKSPACE, 14}, {SDLK_TAB, 15},
        {SDLK_DELETE, 211},    {SDLK_CAPSLOCK, 58},   {SDLK_UNDERSCORE, 12}, {SDLK_CLEAR, 0},      {SDLK_EURO, 0},
        {SDLK_MENU, 0},        {SDLK_UNKNOWN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(input->sdlToKey[c.sym], c.number) << "SDL key " << int(c.sym);
    for (int sym = 0; sym < QelInput::SDL_KEY_COUNT; ++sym)
        EXPECT_TRUE(input->sdlToKey[sym] >= 0 && input->sdlToKey[sym] <= 255) << sym;
}

TEST_F(InputTest, KeyStateIsTakenAtUpdate) {
    key(SDLK_SPACE, true);
    key(SDLK_SPACE, false);
    frame();
    EXPECT_EQ(input->keys[DIK_SPACE], 0);
    EXPECT_EQ(input->getKeyPressed(), 0);

    key(SDLK_EXCLAIM, true);
    frame();
    EXPECT_EQ(input->keys[DIK_1], 1);
    EXPECT_EQ(input->oldKeys[DIK_1], 0);
    EXPECT_EQ(input->getKeyPressed(), DIK_1);
    frame();
    EXPECT_EQ(input->keys[DIK_1], 1);
    EXPECT_EQ(input->getKeyPressed(), 0) << "held, not pressed again";
    key(SDLK_1, false);
    frame();
    EXPECT_EQ(input->keys[DIK_1], 0);
    EXPECT_EQ(input->oldKeys[DIK_1], 1);
}

TEST_F(InputTest, Modifiers) {
    struct Case {
        std::vector<SDLKey> held;
        int modifiers;
    };
    const Case cases[] = {
        {{}, QelInput::MOD_NONE},
        {{SDLK_LSHIFT}, QelInput::MOD_SHIFT},
        {{SDLK_RSHIFT}, QelInput::MOD_SHIFT},
        {{SDLK_RCTRL}, QelInput::MOD_CTRL},
        {{SDLK_LALT}, QelInput::MOD_ALT},
        {{SDLK_LCTRL, SDLK_LALT}, QelInput::MOD_CTRL_ALT},
        {{SDLK_LCTRL, SDLK_RALT, SDLK_LSHIFT}, QelInput::MOD_CTRL_ALT},
        {{SDLK_LCTRL, SDLK_RSHIFT}, QelInput::MOD_CTRL_SHIFT},
        {{SDLK_RALT, SDLK_LSHIFT}, QelInput::MOD_ALT_SHIFT},
        {{SDLK_a}, QelInput::MOD_NONE},
    };
    for (const Case& c : cases) {
        for (SDLKey s : c.held)
            key(s, true);
        frame();
        EXPECT_EQ(input->modifiers, c.modifiers) << "case with " << c.held.size() << " keys";
        for (SDLKey s : c.held)
            key(s, false);
        frame();
    }
}

TEST_F(InputTest, TypedCharacters) {
    key(SDLK_a, true, 'a');
    frame();
    EXPECT_EQ(input->typedKey, DIK_A);
    EXPECT_EQ(input->getCharForKey(DIK_A), 'a');
    EXPECT_EQ(input->getCharForKey(DIK_B), 0);

    // A character of 128 and above leaves the last one in place.
    key(SDLK_e, true, 0xE9);
    frame();
    EXPECT_EQ(input->typedKey, DIK_A);
    EXPECT_EQ(input->typedChar, 'a');

    // Backspace is always character 8, whatever the translation says.
    key(SDLK_BACKSPACE, true, 0);
    frame();
    EXPECT_EQ(input->getCharForKey(DIK_BACK), 8);

    // Joystick numbers never carry characters.
    input->typedKey = DIK_JOYBUTTON0;
    EXPECT_EQ(input->getCharForKey(DIK_JOYBUTTON0), 0);
}

// Text comes from the key presses as they arrive: a key pressed and released between two frames
// still types, several keys in one frame type in their order, and each frame has only its own.
TEST_F(InputTest, TypedTextKeepsEveryPressBetweenTwoFrames) {
    key(SDLK_LSHIFT, true);
    key(SDLK_t, true, 'T');
    key(SDLK_t, false);
    key(SDLK_LSHIFT, false);
    for (char c : std::string("ester")) {
        key(SDLKey(SDLK_a + (c - 'a')), true, Uint16(c));
        key(SDLKey(SDLK_a + (c - 'a')), false);
    }
    frame();
    EXPECT_EQ(input->typedText, "Tester");
    EXPECT_EQ(input->getKeyPressed(), 0) << "no key is down in the frame's key state";

    const struct {
        const char* what;
        std::vector<std::pair<SDLKey, Uint16>> presses;
        const char* typed;
    } cases[] = {
        {"nothing pressed", {}, ""},
        {"backspace and return", {{SDLK_BACKSPACE, 0}, {SDLK_RETURN, 13}}, "\b\r"},
        {"a key without a character", {{SDLK_LEFT, 0}, {SDLK_x, 'x'}}, "x"},
        {"a character above 127", {{SDLK_e, 0xE9}, {SDLK_d, 'd'}}, "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [sym, unicode] : c.presses) {
            key(sym, true, unicode);
            key(sym, false);
        }
        frame();
        EXPECT_EQ(input->typedText, c.typed);
    }

    // Without keyboard tracking the text stays as it is.
    input->bTrackKeyboard = false;
    key(SDLK_q, true, 'q');
    frame();
    EXPECT_EQ(input->typedText, "d");
}

TEST_F(InputTest, KeyRepeatAtDelayThenRate) {
    // Frames of 1/64 s, exact in binary: the delay of 0.25 s is 16 frames; a rate of 0.125 s
    // is 8 frames.
    input->repeatRate = 0.125;
    const double dt = 1.0 / 64.0;
    key(SDLK_DOWN, true);
    std::vector<int> fired;
    for (int f = 0; f < 50; ++f) {
        frame(dt);
        int k = input->getKeyRepeated();
        EXPECT_EQ(input->getKeyRepeated(), k) << "a second call in the same frame";
        if (k) {
            EXPECT_EQ(k, DIK_DOWN);
            fired.push_back(f);
        }
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 16, 24, 32, 40, 48}));

    key(SDLK_DOWN, false);
    frame(dt);
    EXPECT_EQ(input->getKeyRepeated(), 0);
}

TEST_F(InputTest, KeyRepeatWithDefaults) {
    // 10 ms frames: the first repeat about 0.25 s after the press, then about every 0.1 s.
    ASSERT_DOUBLE_EQ(input->repeatDelay, 0.25);
    ASSERT_DOUBLE_EQ(input->repeatRate, 0.1);
    key(SDLK_RETURN, true);
    std::vector<int> fired;
    for (int f = 0; f < 60; ++f) {
        frame(0.01);
        if (input->getKeyRepeated())
            fired.push_back(f);
    }
    ASSERT_GE(fired.size(), 3u);
    EXPECT_EQ(fired[0], 0);
    EXPECT_NEAR(fired[1] - fired[0], 25, 1);
    EXPECT_NEAR(fired[2] - fired[1], 10, 1);
}

TEST_F(InputTest, NewPressRestartsRepeat) {
    const double dt = 1.0 / 64.0;
    key(SDLK_a, true);
    for (int f = 0; f < 10; ++f) {
        frame(dt);
        input->getKeyRepeated();
    }
    key(SDLK_b, true);
    frame(dt);
    EXPECT_EQ(input->getKeyRepeated(), DIK_B);
    frame(dt);
    EXPECT_EQ(input->getKeyRepeated(), 0) << "the delay starts again for the new key";
}

TEST_F(InputTest, MouseButtonsAndWheel) {
    ASSERT_TRUE(input->bGrabbed);
    button(SDL_BUTTON_LEFT, true);
    frame();
    EXPECT_EQ(input->mouseButtons[0], 1);
    EXPECT_TRUE(input->isMouseClicked());
    frame();
    EXPECT_FALSE(input->isMouseClicked());
    button(SDL_BUTTON_LEFT, false);
    button(SDL_BUTTON_MIDDLE, true);
    frame();
    EXPECT_EQ(input->mouseButtons[0], 0);
    EXPECT_EQ(input->mouseButtons[2], 1);
    button(SDL_BUTTON_MIDDLE, false);

    button(SDL_BUTTON_WHEELUP, true);
    button(SDL_BUTTON_WHEELUP, true);
    button(SDL_BUTTON_WHEELDOWN, true);
    frame();
    EXPECT_FLOAT_EQ(input->mouseDelta.z, 120.0f);
    EXPECT_FLOAT_EQ(input->mousePos.z, 120.0f);

    input->bSwapMouseButtons = true;
    button(SDL_BUTTON_LEFT, true);
    frame();
    EXPECT_EQ(input->mouseButtons[0], 0);
    EXPECT_EQ(input->mouseButtons[1], 1);
}

// In a window the pointer moves a window pixel for each pixel of mouse movement, so that it stays
// under the hand (the 1024 x 768 window shows 800 x 600 units: 1.28 pixels a unit).
TEST_F(InputTest, PointerMovesInWindowPixels) {
    EXPECT_FLOAT_EQ(input->mousePos.x, 400.0f);
    EXPECT_FLOAT_EQ(input->mousePos.y, 300.0f);
    const auto windowX = [&] { return input->mousePos.x * 1024.0f / 800.0f; };
    const auto windowY = [&] { return 768.0f - input->mousePos.y * 768.0f / 600.0f; };
    // The first motion after grabbing is the grab's own jump and is dropped.
    motion(50, 50);
    frame();
    EXPECT_FLOAT_EQ(input->mousePos.x, 400.0f);
    motion(10, 20);
    motion(5, 0);
    // The warp back to the window centre is no movement.
    motion(30, 30, 512, 384);
    frame();
    EXPECT_FLOAT_EQ(windowX(), 512.0f + 15.0f) << "15 pixels right";
    EXPECT_FLOAT_EQ(windowY(), 384.0f + 20.0f) << "20 pixels down";
    EXPECT_FLOAT_EQ(input->mouseDelta.x, 15.0f * 800.0f / 1024.0f);
    EXPECT_FLOAT_EQ(input->mouseDelta.y, -20.0f * 600.0f / 768.0f) << "y points up";

    // Many small movements add up to the same distance as one large one.
    for (int i = 0; i < 64; ++i) {
        motion(1, -1);
        frame();
    }
    EXPECT_FLOAT_EQ(windowX(), 512.0f + 15.0f + 64.0f);
    EXPECT_FLOAT_EQ(windowY(), 384.0f + 20.0f - 64.0f);

    // The sensitivity still multiplies the movement.
    input->mouseSensitivity = 2.0;
    motion(-16, 0);
    frame();
    EXPECT_FLOAT_EQ(windowX(), 512.0f + 15.0f + 64.0f - 32.0f);

    // Clamped into the field of view; z is never clamped.
    motion(-1000, 1000);
    frame();
    EXPECT_FLOAT_EQ(input->mousePos.x, 0.0f);
    EXPECT_FLOAT_EQ(input->mousePos.y, 0.0f);
    EXPECT_TRUE(input->bGrabbed) << "no ungrab unless asked for";
}

// In full screen there is no other cursor to keep to: a pixel of movement is a unit of the field
// of view.
TEST_F(InputTest, PointerMovesInFieldOfViewUnitsInFullScreen) {
    DisplayInfo fullScreen = testDisplay();
    fullScreen.bFullScreen = true;
    u3test::FixedDisplay fullScreenDisplay(fullScreen);
    motion(50, 50); // the grab's own jump
    frame();
    motion(15, 20);
    frame();
    EXPECT_FLOAT_EQ(input->mouseDelta.x, 15.0f);
    EXPECT_FLOAT_EQ(input->mouseDelta.y, -20.0f);
    EXPECT_FLOAT_EQ(input->mousePos.x, 415.0f);
    EXPECT_FLOAT_EQ(input->mousePos.y, 280.0f);
}

// Where the grab ends, the system cursor is put at the pointer's window pixel: after moving in a
// window it lands where the hand has taken the mouse.
TEST_F(InputTest, TheSystemCursorComesBackUnderThePointer) {
    motion(1, 1); // the grab's own jump
    frame();
    motion(100, -60);
    frame();
    input->grabMouse(false, V3(0, 0, 0));
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 512 + 100);
    EXPECT_EQ(y, 384 - 60);
}

TEST_F(InputTest, UngrabbedMouseIsIgnored) {
    input->grabMouse(false, V3(0, 0, 0));
    ASSERT_FALSE(input->bGrabbed);
    button(SDL_BUTTON_LEFT, true);
    motion(40, 40);
    frame();
    EXPECT_FLOAT_EQ(input->mousePos.x, 400.0f);
    EXPECT_EQ(input->mouseButtons[0], 0) << "buttons keep their last values";
}

TEST_F(InputTest, GrabAtWindowPixel) {
    input->grabMouse(false, V3(0, 0, 0));
    // Pixel (0, 0) means "no position": the pointer stays.
    input->grabMouse(true, V3(0, 0, 0));
    EXPECT_TRUE(input->bGrabbed);
    EXPECT_FLOAT_EQ(input->mousePos.x, 400.0f);
    EXPECT_FLOAT_EQ(input->mousePos.y, 300.0f);

    input->grabMouse(false, V3(0, 0, 0));
    input->grabMouse(true, V3(0, 768, 0));
    EXPECT_FLOAT_EQ(input->mousePos.x, 0.0f);
    EXPECT_FLOAT_EQ(input->mousePos.y, 0.0f);

    input->grabMouse(false, V3(0, 0, 0));
    input->grabMouse(true, V3(512, 192, 0));
    EXPECT_FLOAT_EQ(input->mousePos.x, 400.0f);
    EXPECT_FLOAT_EQ(input->mousePos.y, 450.0f);

    // Grabbing again while grabbed changes nothing.
    input->grabMouse(true, V3(100, 100, 0));
    EXPECT_FLOAT_EQ(input->mousePos.x, 400.0f);
}

TEST_F(InputTest, UngrabAtEdgeInWindow) {
    input->bUngrabAtEdge = true;
    motion(1, 1); // the grab's own jump
    frame();
    motion(1000, 0);
    frame();
    EXPECT_FALSE(input->bGrabbed);
    EXPECT_FLOAT_EQ(input->mousePos.x, 800.0f) << "clamped at the bound";
    EXPECT_FLOAT_EQ(input->mouseDelta.x, 0.0f);
}

TEST_F(InputTest, JoystickAxesAndButtons) {
    input->bTrackJoystick = true;
    struct Step {
        Uint8 axis;
        Sint16 value;
        std::vector<int> down; // of 256 to 259
    };
    // 0.2 x 32768 = 6553.6: 6553 is inside the dead zone, 6554 outside.
    const Step steps[] = {
        {0, 20000, {DIK_JOYRIGHT}},
        {0, -20000, {DIK_JOYLEFT, DIK_JOYRIGHT}}, // a jump across keeps the first side
        {0, 6553, {}},
        {0, -6554, {DIK_JOYLEFT}},
        {0, 0, {}},
        {1, -32768, {DIK_JOYUP}},
        {1, 32767, {DIK_JOYUP, DIK_JOYDOWN}},
        {1, -100, {}},
        {2, 32767, {}}, // other axes are not used
    };
    for (const Step& s : steps) {
        axis(s.axis, s.value);
        frame();
        std::vector<int> down;
        for (int k = DIK_JOYUP; k <= DIK_JOYRIGHT; ++k)
            if (input->keys[k])
                down.push_back(k);
        std::sort(down.begin(), down.end());
        std::vector<int> want = s.down;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(down, want) << "axis " << int(s.axis) << " value " << s.value;
    }

    joyButton(0, true);
    joyButton(31, true);
    joyButton(32, true);
    frame();
    EXPECT_EQ(input->keys[272], 1);
    EXPECT_EQ(input->keys[303], 1);
    int set = 0;
    for (int k = 0; k < KEY_COUNT; ++k)
        set += input->keys[k];
    EXPECT_EQ(set, 2) << "buttons above 31 are ignored";
    joyButton(0, false);
    frame();
    EXPECT_EQ(input->keys[272], 0);

    input->bTrackJoystick = false;
    joyButton(5, true);
    frame();
    EXPECT_EQ(input->keys[277], 0);
}

TEST(KeyNumbers, NamesCoverTheTable) {
    std::set<int> numbers;
    int previous = 0;
    for (int i = 0; i < keyNumberNameCount; ++i) {
        const KeyNumberName& n = keyNumberNames[i];
        EXPECT_GT(n.number, previous) << n.name;
        previous = n.number;
        numbers.insert(n.number);
        EXPECT_EQ(std::string(n.name).rfind("DIK_", 0), 0u);
    }
    EXPECT_EQ(int(numbers.size()), keyNumberNameCount);
    for (int k = 256; k <= 259; ++k)
        EXPECT_TRUE(numbers.count(k)) << k;
    for (int k = 260; k <= 271; ++k)
        EXPECT_FALSE(numbers.count(k)) << k;
    for (int k = 272; k <= 311; ++k)
        EXPECT_TRUE(numbers.count(k)) << k;
    EXPECT_STREQ(keyNumberNames[0].name, "DIK_ESCAPE");
    EXPECT_EQ(keyNumberNames[keyNumberNameCount - 1].number, 311);
    EXPECT_EQ(DIK_MEDIASELECT, 237);
}
