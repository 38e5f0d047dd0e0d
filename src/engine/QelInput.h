#pragma once
// The input service: keyboard, mouse and joystick state under one numbering of 312 key codes
// (engine/KeyNumbers.h). The event loop hands it every SDL event; once per running frame
// `update` turns what the events left into this frame's state, which readers take straight
// from the fields: key k went down this frame when keys[k] is 1 and oldKeys[k] is 0; what was
// typed is typedText.
#include <cstdint>

#include "engine/KeyNumbers.h"
#include "engine/UString.h"
#include "engine/V3.h"

union SDL_Event;
struct _SDL_Joystick;

class QelInput {
public:
    enum { SDL_KEY_COUNT = 323, MOUSE_BUTTONS = 4 };

    QelInput();
    virtual ~QelInput();

    // Places the pointer in the middle of the field of view and bounds it by the field of view;
    // called once the graphics device exists.
    void initMouse();
    void handleEvent(const SDL_Event& event);
    // Once per running frame; frameDelta is the engine's frame delta in seconds, which drives
    // the key repeat.
    void update(double frameDelta);
    // Grabs or releases mouse and keyboard. A non-zero position is the window pixel of the
    // press that grabs and becomes the pointer.
    void grabMouse(bool grab, const V3& windowPosition);

    int getKeyPressed() const;
    int getKeyRepeated();
    char getCharForKey(int keyNumber) const;
    bool isMouseClicked() const;

    // The modifier keys held, as one number.
    enum Modifiers {
        MOD_NONE = 0,
        MOD_SHIFT = 1,
        MOD_CTRL = 2,
        MOD_ALT = 3,
        MOD_CTRL_ALT = 4,
        MOD_CTRL_SHIFT = 5,
        MOD_ALT_SHIFT = 6,
    };
    int32_t modifiers = MOD_NONE;
    // The name of every key code 0 to 311, written when the current language is set and only
    // read everywhere else.
    UString keyNames[key::KEY_COUNT];
    bool bClampMouse = true;
    float mouseMin[2] = {0.0f, 0.0f};
    float mouseMax[2] = {0.0f, 0.0f};
    double mouseSensitivity = 1.0;
    V3 mousePos = V3(0.0f, 0.0f, 0.0f);
    V3 mouseDelta = V3(0.0f, 0.0f, 0.0f);
    double repeatRate = 0.1;
    double repeatDelay = 0.25;
    bool bUngrabAtEdge = false;
    bool bSwapMouseButtons = false;
    bool bTrackKeyboard = true;
    bool bTrackMouse = true;
    bool bGrabbed = false;
    bool bTrackJoystick = true;
    uint8_t keys[key::KEY_COUNT] = {};
    uint8_t oldKeys[key::KEY_COUNT] = {};
    uint8_t mouseButtons[MOUSE_BUTTONS] = {};
    uint8_t oldMouseButtons[MOUSE_BUTTONS] = {};
    double joystickDeadZone = 0.2;
    double repeatCountdown = 0.0;
    int32_t repeatKey = 0;
    int32_t typedKey = 0;
    char typedChar = 0;
    uint8_t pendingKeys[key::KEY_COUNT] = {};
    float mouseAccum[3] = {0.0f, 0.0f, 0.0f};
    uint8_t pendingButtons[MOUSE_BUTTONS] = {};
    bool bIgnoreNextMotion = false;
    int32_t sdlToKey[SDL_KEY_COUNT] = {};
    // The characters typed by the key presses handed over before this frame's update, in order
    // (7-bit; backspace CHAR_BACKSPACE, return CHAR_RETURN). Text is read from here and not from the key states: a key
    // pressed and released between two frames never shows in them, and several keys pressed in
    // one frame show only as the lowest.
    UString typedText;
    static constexpr char CHAR_BACKSPACE = 8;
    static constexpr char CHAR_RETURN = 13;
    UString pendingText; // collected from the events since the last update

private:
    void buildKeyTable();
    void readConfiguration();
    void openJoystick();
    void setAxis(int axis, double value);

    _SDL_Joystick* joystick = nullptr;
};
