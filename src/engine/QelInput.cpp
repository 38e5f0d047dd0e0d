/*
 * Collects SDL events as pending keys, buttons, text and mouse travel, and once a frame publishes
 * them as the state the engine reads. handleEvent writes the pending side; update first saves the
 * last frame's keys and buttons and then copies the pending ones over, so a fresh press shows as a
 * difference between the two. The query methods compare those copies, so their answers change from
 * frame to frame only through update. Joystick directions and buttons share the key arrays with
 * the keyboard. grabMouse starts and ends mouse tracking and converts between window pixels and
 * field-of-view units.
 */
#include "engine/QelInput.h"

#include <SDL/SDL.h>

#include <cmath>
#include <cstring>

#include "engine/DisplayInfo.h"
#include "engine/ErrorManager.h"
#include "engine/FatalPathSteps.h"
#include "engine/Log.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"

using namespace key;

// The fatal path frees mouse and keyboard before it shows its message.
namespace {
// Calls SDL directly instead of grabMouse, so it needs no QelInput object and leaves bGrabbed
// unchanged.
struct InputRelease : FatalPathSteps {
    void releaseInput() override {
        SDL_WM_GrabInput(SDL_GRAB_OFF);
        SDL_ShowCursor(SDL_ENABLE);
    }
} inputRelease;
} // namespace

QelInput::QelInput() {
    qelLog("QelInput", "Starting...");
    // Added before anything is grabbed, so that a fatal error later in this constructor, as in
    // openJoystick, finds the release step in place.
    ErrorManager::addSteps(&inputRelease);
    buildKeyTable();
    // Has to come before the three bTrack flags are tested, because the configuration can change
    // them.
    readConfiguration();
    if (bTrackKeyboard) {
        qelLog("QelInput", "Grabbing keyboard.");
        // SDL fills keysym.unicode only while this is on; without it handleEvent would read 0 for
        // every key except backspace, and typedText would miss the characters.
        SDL_EnableUNICODE(1);
    }
    if (bTrackMouse) {
        qelLog("QelInput", "Grabbing mouse.");
        // A zero position leaves mousePos as it is; initMouse centres the pointer later.
        grabMouse(true, V3(0.0f, 0.0f, 0.0f));
    }
    if (bTrackJoystick) {
        qelLog("QelInput", "Grabbing joystick.");
        openJoystick();
    }
    qelLog("QelInput", "Started.");
}

QelInput::~QelInput() {
    ErrorManager::removeSteps(&inputRelease);
    // The joystick stays open for the whole run; SDL closes it when it shuts down.
    for (UString& name : keyNames)
        UString().swap(name);
}

void QelInput::readConfiguration() {
    MemoryIniFile* config = qel ? qel->config : nullptr;
    if (!config)
        return; // no engine configuration (tools, tests): the defaults stand
    config->configBool("QelInput", "bTrackKeyboard", bTrackKeyboard);
    config->configBool("QelInput", "bTrackMouse", bTrackMouse);
    config->configBool("QelInput", "bTrackJoystick", bTrackJoystick);
    config->configBool("QelInput", "bSwapMouseButtons", bSwapMouseButtons);
    config->configDouble("QelInput", "joystickDeadZone", joystickDeadZone, 0.0, 1.0);
    config->configDouble("QelInput", "repeatRate", repeatRate, 0.001, 10.0);
    config->configDouble("QelInput", "repeatDelay", repeatDelay, 0.0, 10.0);
}

// A failing joystick subsystem is fatal, but having no joystick, or one that does not open, just
// leaves the pointer null. Only device 0 is opened, and SDL sends events for opened joysticks
// alone, so the axis and button numbers in handleEvent belong to that device.
void QelInput::openJoystick() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        qelFatalAssert(__func__, __FILE__, __LINE__, SDL_GetError(), "SDL_InitSubSystem(SDL_INIT_JOYSTICK)==0");
    int count = SDL_NumJoysticks();
    qelLog("QelInput", "System has %d joysticks.", count);
    if (count < 1)
        return;
    for (int i = 0; i < count; ++i)
        qelLog("QelInput", "\tJoystick %i: %s", i, SDL_JoystickName(i));
    qelLog("QelInput", "Opening joystick 0.");
    joystick = SDL_JoystickOpen(0);
    if (!joystick) {
        qelLog("QelInput", "Failed.");
        return;
    }
    qelLog("QelInput", "SDL_JoystickNumAxes: %d", SDL_JoystickNumAxes(joystick));
    qelLog("QelInput", "SDL_JoystickNumBalls: %d", SDL_JoystickNumBalls(joystick));
    qelLog("QelInput", "SDL_JoystickNumHats: %d", SDL_JoystickNumHats(joystick));
    qelLog("QelInput", "SDL_JoystickNumButtons: %d", SDL_JoystickNumButtons(joystick));
}

// Entries not assigned here stay 0, which handleEvent takes as an unknown key and ignores. Several
// SDL symbols may share one code; releasing either of them then clears that code.
void QelInput::buildKeyTable() {
    int32_t* t = sdlToKey;
    for (int i = 0; i < 26; ++i) {
        static const int32_t letters[26] = {DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F, DIK_G, DIK_H, DIK_I,
                                            DIK_J, DIK_K, DIK_L, DIK_M, DIK_N, DIK_O, DIK_P, DIK_Q, DIK_R,
                                            DIK_S, DIK_T, DIK_U, DIK_V, DIK_W, DIK_X, DIK_Y, DIK_Z};
        // SDL numbers its letters consecutively, so an offset finds the symbol, while the list
        // spares any assumption about the order of the DIK codes. For i = 2, SDLK_c gets DIK_C.
        t[SDLK_a + i] = letters[i];
    }
    static const int32_t digits[10] = {DIK_0, DIK_1, DIK_2, DIK_3, DIK_4, DIK_5, DIK_6, DIK_7, DIK_8, DIK_9};
    static const int32_t keypad[10] = {DIK_NUMPAD0, DIK_NUMPAD1, DIK_NUMPAD2, DIK_NUMPAD3, DIK_NUMPAD4,
                                       DIK_NUMPAD5, DIK_NUMPAD6, DIK_NUMPAD7, DIK_NUMPAD8, DIK_NUMPAD9};
    for (int i = 0; i < 10; ++i) {
        t[SDLK_0 + i] = digits[i];
        t[SDLK_KP0 + i] = keypad[i];
    }
    static const int32_t functionKeys[15] = {DIK_F1, DIK_F2,  DIK_F3,  DIK_F4,  DIK_F5,  DIK_F6,  DIK_F7, DIK_F8,
                                             DIK_F9, DIK_F10, DIK_F11, DIK_F12, DIK_F13, DIK_F14, DIK_F15};
    for (int i = 0; i < 15; ++i)
        t[SDLK_F1 + i] = functionKeys[i];

    t[SDLK_KP_PERIOD] = DIK_DECIMAL;
    t[SDLK_KP_DIVIDE] = DIK_DIVIDE;
    t[SDLK_KP_MULTIPLY] = DIK_MULTIPLY;
    t[SDLK_KP_MINUS] = DIK_SUBTRACT;
    t[SDLK_KP_PLUS] = DIK_ADD;
    t[SDLK_KP_ENTER] = DIK_NUMPADENTER;
    t[SDLK_KP_EQUALS] = DIK_NUMPADEQUALS;

    t[SDLK_BACKSPACE] = DIK_BACK;
    t[SDLK_TAB] = DIK_TAB;
    t[SDLK_RETURN] = DIK_RETURN;
    t[SDLK_ESCAPE] = DIK_ESCAPE;
    t[SDLK_SPACE] = DIK_SPACE;
    t[SDLK_DELETE] = DIK_DELETE;
    t[SDLK_INSERT] = DIK_INSERT;
    t[SDLK_HOME] = DIK_HOME;
    t[SDLK_END] = DIK_END;
    t[SDLK_PAGEUP] = DIK_PRIOR;
    t[SDLK_PAGEDOWN] = DIK_NEXT;
    t[SDLK_UP] = DIK_UP;
    t[SDLK_DOWN] = DIK_DOWN;
    t[SDLK_LEFT] = DIK_LEFT;
    t[SDLK_RIGHT] = DIK_RIGHT;

    t[SDLK_PAUSE] = DIK_PAUSE;
    t[SDLK_BREAK] = DIK_PAUSE;
    t[SDLK_PRINT] = DIK_SYSRQ;
    t[SDLK_SYSREQ] = DIK_SYSRQ;

    t[SDLK_QUOTE] = DIK_APOSTROPHE;
    t[SDLK_COMMA] = DIK_COMMA;
    t[SDLK_MINUS] = DIK_MINUS;
    t[SDLK_PERIOD] = DIK_PERIOD;
    t[SDLK_SLASH] = DIK_SLASH;
    t[SDLK_SEMICOLON] = DIK_SEMICOLON;
    t[SDLK_EQUALS] = DIK_EQUALS;
    t[SDLK_LEFTBRACKET] = DIK_LBRACKET;
    t[SDLK_BACKSLASH] = DIK_BACKSLASH;
    t[SDLK_RIGHTBRACKET] = DIK_RBRACKET;
    t[SDLK_BACKQUOTE] = DIK_GRAVE;

    // Shifted symbols count as the key that carries them.
    t[SDLK_EXCLAIM] = DIK_1;
    t[SDLK_QUOTEDBL] = DIK_2;
    t[SDLK_HASH] = DIK_3;
    t[SDLK_DOLLAR] = DIK_4;
    t[SDLK_AMPERSAND] = DIK_5;
    t[SDLK_CARET] = DIK_6;
    t[SDLK_ASTERISK] = DIK_8;
    t[SDLK_LEFTPAREN] = DIK_9;
    t[SDLK_RIGHTPAREN] = DIK_0;
    t[SDLK_UNDERSCORE] = DIK_MINUS;
    t[SDLK_PLUS] = DIK_EQUALS;
    t[SDLK_COLON] = DIK_SEMICOLON;
    t[SDLK_LESS] = DIK_COMMA;
    t[SDLK_GREATER] = DIK_PERIOD;
    t[SDLK_QUESTION] = DIK_SLASH;
    t[SDLK_AT] = DIK_2;

    t[SDLK_NUMLOCK] = DIK_NUMLOCK;
    t[SDLK_CAPSLOCK] = DIK_CAPITAL;
    t[SDLK_SCROLLOCK] = DIK_SCROLL;

    t[SDLK_LSHIFT] = DIK_LSHIFT;
    t[SDLK_RSHIFT] = DIK_RSHIFT;
    t[SDLK_LCTRL] = DIK_LCONTROL;
    t[SDLK_RCTRL] = DIK_RCONTROL;
    t[SDLK_LALT] = DIK_LMENU;
    // Meta shares the code of Alt, so update counts it as Alt when it works out the modifiers.
    t[SDLK_LMETA] = DIK_LMENU;
    t[SDLK_RALT] = DIK_RMENU;
    t[SDLK_RMETA] = DIK_RMENU;
    t[SDLK_MODE] = DIK_RMENU;
    t[SDLK_LSUPER] = DIK_LWIN;
    t[SDLK_RSUPER] = DIK_APPS;
}

// Until this has run both bounds are 0, and clamping holds the pointer at (0, 0). The centre is
// found in whole units: a field 1025 wide gives 512, not 512.5.
void QelInput::initMouse() {
    DisplayInfo d = getDisplayInfo();
    mousePos = V3(float(int(d.fovWidth) / 2), float(int(d.fovHeight) / 2), 0.0f);
    mouseMin[0] = 0.0f;
    mouseMin[1] = 0.0f;
    mouseMax[0] = d.fovWidth;
    mouseMax[1] = d.fovHeight;
}

// Turns an axis position from -1 to just under 1 into key presses. With a dead zone of 0.2, a raw
// reading of 6554 (0.20001) presses the positive key, while 6553 (0.19998) counts as rest and
// releases both directions.
void QelInput::setAxis(int axis, double value) {
    // Axis 0 is left (negative) and right; axis 1 is up (negative) and down.
    int negative = axis == 0 ? DIK_JOYLEFT : DIK_JOYUP;
    int positive = axis == 0 ? DIK_JOYRIGHT : DIK_JOYDOWN;
    if (value > joystickDeadZone)
        pendingKeys[positive] = 1;
    else if (value < -joystickDeadZone)
        pendingKeys[negative] = 1;
    else
        pendingKeys[positive] = pendingKeys[negative] = 0;
}

void QelInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN: {
        int sym = event.key.keysym.sym;
        // The range check keeps the symbol inside the table; a symbol beyond it is treated like an
        // unmapped key.
        int k = sym >= 0 && sym < SDL_KEY_COUNT ? sdlToKey[sym] : 0;
        if (k == 0)
            break;
        pendingKeys[k] = 1;
        // Backspace is given its character here, so it reaches typedText as 8 whatever SDL reports
        // for it.
        unsigned ch = sym == SDLK_BACKSPACE ? 8u : event.key.keysym.unicode;
        if (ch < 128) {
            typedKey = k;
            typedChar = char(ch);
            // Keys without a character, such as Shift, still become typedKey, but a NUL must not
            // enter the text.
            if (ch != 0)
                pendingText += char(ch);
        }
        break;
    }
    case SDL_KEYUP: {
        int sym = event.key.keysym.sym;
        int k = sym >= 0 && sym < SDL_KEY_COUNT ? sdlToKey[sym] : 0;
        if (k != 0)
            pendingKeys[k] = 0;
        break;
    }
    case SDL_MOUSEMOTION:
        if (!bGrabbed)
            break;
        // The first motion after a grab may carry the jump from wherever the cursor was, so it is
        // dropped once, with no movement counted.
        if (!bIgnoreNextMotion) {
            DisplayInfo d = getDisplayInfo();
            int cx = d.screenWidth / 2, cy = d.screenHeight / 2;
            // The warp back to the centre arrives as a motion event of its own: not a movement.
            if (event.motion.x != cx || event.motion.y != cy) {
                // With the centre at (400, 300), a move to (405, 300) adds 5 and warps back; the
                // warp's own event reports (400, 300) and is skipped, otherwise its -5 would
                // cancel the move.
                mouseAccum[0] += event.motion.xrel;
                // SDL counts y downwards and mousePos counts it upwards, hence the subtraction.
                mouseAccum[1] -= event.motion.yrel;
                SDL_WarpMouse(Uint16(cx), Uint16(cy));
            }
        }
        bIgnoreNextMotion = false;
        break;
    case SDL_MOUSEBUTTONDOWN:
        switch (event.button.button) {
        case SDL_BUTTON_LEFT: pendingButtons[0] = 1; break;
        case SDL_BUTTON_RIGHT: pendingButtons[1] = 1; break;
        case SDL_BUTTON_MIDDLE: pendingButtons[2] = 1; break;
        // SDL reports a wheel notch as a button press, so it is added to the travel and not held
        // as a button; its release needs no handling.
        case SDL_BUTTON_WHEELUP: mouseAccum[2] += 120.0f; break;
        case SDL_BUTTON_WHEELDOWN: mouseAccum[2] -= 120.0f; break;
        }
        break;
    case SDL_MOUSEBUTTONUP:
        switch (event.button.button) {
        case SDL_BUTTON_LEFT: pendingButtons[0] = 0; break;
        case SDL_BUTTON_RIGHT: pendingButtons[1] = 0; break;
        case SDL_BUTTON_MIDDLE: pendingButtons[2] = 0; break;
        }
        break;
    case SDL_JOYAXISMOTION:
        // Only the first two axes steer; others would be taken for axis 1 by setAxis.
        if (bTrackJoystick && event.jaxis.axis <= 1)
            setAxis(event.jaxis.axis, event.jaxis.value / 32768.0);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (bTrackJoystick && event.jbutton.button < JOYSTICK_BUTTONS)
            pendingKeys[DIK_JOYBUTTON0 + event.jbutton.button] = event.type == SDL_JOYBUTTONDOWN ? 1 : 0;
        break;
    default: break;
    }
}

void QelInput::update(double frameDelta) {
    // The interval is rearmed one update after it ran out, so getKeyRepeated has a whole frame in
    // which to see a countdown at or below zero. The overshoot is dropped, so repeats fall on
    // frame boundaries: at 0.04 s a frame, a repeatRate of 0.1 repeats every third frame.
    if (repeatCountdown <= 0.0)
        repeatCountdown = repeatRate;
    repeatCountdown -= frameDelta;

    if (bTrackKeyboard) {
        // The order matters: saving keys after the copy would make both arrays equal and no press
        // would ever be seen. Joystick codes travel through the same copy, so they also depend on
        // bTrackKeyboard.
        memcpy(oldKeys, keys, sizeof(keys));
        memcpy(keys, pendingKeys, sizeof(keys));
        typedText.swap(pendingText);
        // After the swap this holds the text of the frame before, which would be delivered again
        // if it stayed.
        pendingText.clear();
        bool shift = keys[DIK_LSHIFT] || keys[DIK_RSHIFT];
        bool ctrl = keys[DIK_LCONTROL] || keys[DIK_RCONTROL];
        bool alt = keys[DIK_LMENU] || keys[DIK_RMENU];
        // Pairs are tested before single keys, or Ctrl with Shift would end as plain Shift. With
        // all three held the first test wins and gives MOD_CTRL_ALT.
        if (ctrl && alt)
            modifiers = MOD_CTRL_ALT;
        else if (ctrl && shift)
            modifiers = MOD_CTRL_SHIFT;
        else if (alt && shift)
            modifiers = MOD_ALT_SHIFT;
        else if (shift)
            modifiers = MOD_SHIFT;
        else if (ctrl)
            modifiers = MOD_CTRL;
        else if (alt)
            modifiers = MOD_ALT;
        else
            modifiers = MOD_NONE;
    }

    if (!(bTrackMouse && bGrabbed))
        return;

    float f = float(mouseSensitivity * (qel ? qel->hardwareMouseScaling : 1.0));
    // The movement comes in window pixels. In a window the pointer keeps to the hand: a pixel of
    // movement is a pixel of the window, whatever the field of view, so that the system cursor,
    // put back where the pointer is when the grab ends, appears under it. Full screen has no
    // other cursor, and a pixel of movement is a unit of the field of view.
    const DisplayInfo d = getDisplayInfo();
    float fx = f, fy = f;
    if (!d.bFullScreen && d.screenWidth > 0 && d.screenHeight > 0) {
        // In a window 800 pixels wide over a field of 640, the factor is 0.8: 10 pixels of travel
        // move the pointer 8 units, which is again 10 pixels on screen.
        fx *= d.fovWidth / float(d.screenWidth);
        fy *= d.fovHeight / float(d.screenHeight);
    }
    mouseDelta = V3(fx * mouseAccum[0], fy * mouseAccum[1], f * mouseAccum[2]);
    mousePos = V3(mousePos.x + mouseDelta.x, mousePos.y + mouseDelta.y, mousePos.z + mouseDelta.z);
    // Cleared once used, so that each event's travel counts in a single frame.
    mouseAccum[0] = mouseAccum[1] = mouseAccum[2] = 0.0f;

    if (bClampMouse) {
        bool outside = mousePos.x < mouseMin[0] || mousePos.x > mouseMax[0] || mousePos.y < mouseMin[1] ||
                       mousePos.y > mouseMax[1];
        // Tested before the clamp, which would hide that the pointer had left. grabMouse therefore
        // places the system cursor from the unclamped position.
        if (outside && bUngrabAtEdge && !getDisplayInfo().bFullScreen)
            grabMouse(false, V3(0.0f, 0.0f, 0.0f));
        mousePos.x = std::fmin(std::fmax(mousePos.x, mouseMin[0]), mouseMax[0]);
        mousePos.y = std::fmin(std::fmax(mousePos.y, mouseMin[1]), mouseMax[1]);
    }

    memcpy(oldMouseButtons, mouseButtons, sizeof(mouseButtons));
    memcpy(mouseButtons, pendingButtons, sizeof(mouseButtons));
    // The swap works on a fresh copy each frame, so it does not undo itself, and oldMouseButtons
    // already holds last frame's buttons in swapped order.
    if (bSwapMouseButtons) {
        uint8_t left = mouseButtons[0];
        mouseButtons[0] = mouseButtons[1];
        mouseButtons[1] = left;
    }
}

// Does nothing when the mouse is already in the wanted state. In an 800x600 window over a 640x480
// field, a grab at pixel (400, 150) puts the pointer at (320, 360), since y is flipped; releasing
// there leads back to (400, 150).
void QelInput::grabMouse(bool grab, const V3& windowPosition) {
    DisplayInfo d = getDisplayInfo();
    if (grab && !bGrabbed) {
        mouseDelta = V3(0.0f, 0.0f, 0.0f);
        // Wheel notches are collected even while the mouse is free; dropping them here keeps them
        // from arriving all at once after the grab.
        mouseAccum[0] = mouseAccum[1] = mouseAccum[2] = 0.0f;
        bGrabbed = true;
        bIgnoreNextMotion = true;
        SDL_WM_GrabInput(SDL_GRAB_ON);
        SDL_ShowCursor(SDL_DISABLE);
        if (windowPosition.x != 0.0f || windowPosition.y != 0.0f || windowPosition.z != 0.0f) {
            mousePos =
                V3(float(int(windowPosition.x * d.fovWidth / float(d.screenWidth))),
                   float(int((float(d.screenHeight) - windowPosition.y) * d.fovHeight / float(d.screenHeight))), 0.0f);
        }
    } else if (!grab && bGrabbed) {
        bGrabbed = false;
        mouseDelta = V3(0.0f, 0.0f, 0.0f);
        SDL_WM_GrabInput(SDL_GRAB_OFF);
        SDL_ShowCursor(SDL_ENABLE);
        float x = float(d.screenWidth) / d.fovWidth * mousePos.x;
        float y = float(d.screenHeight) - float(d.screenHeight) / d.fovHeight * mousePos.y;
        // A negative coordinate would wrap to a large number in Uint16, so it is cut to 0.
        SDL_WarpMouse(Uint16(x < 0.0f ? 0 : int(x)), Uint16(y < 0.0f ? 0 : int(y)));
    }
}

// The lowest code wins when several keys go down in one frame; 0 means none.
int QelInput::getKeyPressed() const {
    for (int k = 0; k < KEY_COUNT; ++k)
        if (keys[k] && !oldKeys[k])
            return k;
    return 0;
}

// Returns a key in the frame it goes down, then again after repeatDelay and at each repeatRate
// while it is held. The press is noted only when this is called, so a caller has to ask every
// frame. A newer press takes over the repeat. With a delay of 0.25 and frames of 0.1, the
// countdown runs 0.15, 0.05, -0.05, so the first repeat comes in the third frame after the press.
int QelInput::getKeyRepeated() {
    for (int k = 1; k < KEY_COUNT; ++k) {
        if (keys[k] && !oldKeys[k]) {
            repeatKey = k;
            repeatCountdown = repeatDelay;
            return k;
        }
    }
    if (keys[repeatKey] && repeatCountdown <= 0.0)
        return repeatKey;
    return 0;
}

// Answers only for the key that typed last; update does not reset it, so the character stays
// available until another key press replaces it.
char QelInput::getCharForKey(int keyNumber) const {
    return keyNumber >= 1 && keyNumber <= 255 && keyNumber == typedKey ? typedChar : 0;
}

bool QelInput::isMouseClicked() const {
    for (int b = 0; b < MOUSE_BUTTONS; ++b)
        if (mouseButtons[b] && !oldMouseButtons[b])
            return true;
    return false;
}
