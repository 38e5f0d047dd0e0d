#pragma once
// Menu items that read typed characters: the menu-screen fixture with one plain screen, the
// mouse resting on an item, and a key that goes down in one frame with the character it types.
#include <string>

#include "MenuTest.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "scene/Context.h"

namespace u3test {

class TypingTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (IsSkipped())
            return;
        screen = pushScreen();
        screen->bShowPointer = false;
        screen->bEscapeCloses = false;
    }
    // One frame in which a key goes down and types the character (backspace types 8); the key
    // is released in the frame after.
    void type(char character, int keyNumber = key::DIK_A) {
        QelInput* input = qel->input;
        input->keys[keyNumber] = 1;
        input->typedKey = keyNumber;
        input->typedChar = character;
        input->typedText = UString(1, character);
        frame(0.02);
        input->keys[keyNumber] = 0;
        input->typedKey = 0;
        input->typedChar = 0;
        input->typedText.clear();
        frame(0.02);
    }
    void typeBackspace() { type(8, key::DIK_BACK); }
    // Keys pressed and released between two frames, each typing its character: in the frame's
    // key state none of them shows.
    void typeBetweenFrames(const std::string& characters) {
        qel->input->typedText = characters;
        frame(0.02);
        qel->input->typedText.clear();
        frame(0.02);
    }

    Context* screen = nullptr;
};

} // namespace u3test
