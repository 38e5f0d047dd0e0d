#pragma once
// While a KeyboardHidden lives, the input's keyboard keys (this frame's and the previous
// frame's) and its modifiers read as released and nothing reads as typed; it puts them back
// when it goes. The engine frame
// hides them from the screens while the console is open, so that what is typed there is the
// console's alone. Mouse buttons, mouse movement and the joystick stay.
#include <cstdint>
#include <cstring>

#include "engine/QelInput.h"

class KeyboardHidden {
public:
    explicit KeyboardHidden(QelInput* input) : input(input) {
        if (!input)
            return;
        memcpy(keys, input->keys, sizeof keys);
        memcpy(oldKeys, input->oldKeys, sizeof oldKeys);
        modifiers = input->modifiers;
        memset(input->keys, 0, sizeof keys);
        memset(input->oldKeys, 0, sizeof oldKeys);
        input->modifiers = QelInput::MOD_NONE;
        typed.swap(input->typedText);
    }
    ~KeyboardHidden() {
        if (!input)
            return;
        memcpy(input->keys, keys, sizeof keys);
        memcpy(input->oldKeys, oldKeys, sizeof oldKeys);
        input->modifiers = modifiers;
        input->typedText.swap(typed);
    }
    KeyboardHidden(const KeyboardHidden&) = delete;
    KeyboardHidden& operator=(const KeyboardHidden&) = delete;

private:
    static constexpr int KEYBOARD = 256; // key numbers below this are the keyboard's
    QelInput* input;
    uint8_t keys[KEYBOARD];
    uint8_t oldKeys[KEYBOARD];
    int32_t modifiers = QelInput::MOD_NONE;
    UString typed;
};
