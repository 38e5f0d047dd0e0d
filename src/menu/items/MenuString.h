#pragma once
// A one-line text field bound to a zero-terminated character buffer of its owner. There is no
// keyboard focus: while the mouse is over the field, typed characters of a fixed set are
// appended up to a maximum length, backspace removes the last one, a blinking underscore marks
// the end, and the text is copied into the owner's buffer every frame. Subclasses see every
// typed character other than backspace through onCharTyped, accepted or not.
#include <cstddef>
#include <cstdint>

#include "menu/items/MenuItem.h"

class MenuString : public MenuItem {
public:
    // The buffer holds bufferSize bytes and must outlive the item; the field never writes more
    // than that, terminator included, so its text stays below bufferSize characters whatever
    // maxLength says.
    MenuString(float x, float y, float z, const UString& caption, const UString& tooltip, char* buffer,
               size_t bufferSize, int32_t maxLength);
    ~MenuString() override;

    void tick(double time, double dt) override;
    void renderValue(float x, float y, float z) override;

    // After each typed character other than backspace, whether or not it was taken.
    virtual void onCharTyped();

    // The characters that may be typed: the space and the printable ASCII characters except
    // the backtick and the tilde.
    UString allowedChars;
    UString text;
    // The most characters typing may reach.
    int32_t maxLength;
    char* pBuffer;
    size_t bufferSize;
    // Whether the underscore shows this frame.
    bool bCaretOn = false;
};
