#include "menu/items/MenuString.h"

#include <algorithm>
#include <cstring>

#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "render/FontQuad.h"

namespace {

const char BACKSPACE = 8;

UString makeAllowedChars() {
    UString chars;
    for (char c = '!'; c <= '}'; ++c)
        chars += c == '`' ? '\'' : c;
    chars += ' ';
    return chars;
}

} // namespace

MenuString::MenuString(float x, float y, float z, const UString& caption, const UString& tooltip, char* buffer,
                       size_t bufferSize_, int32_t maxLength_)
    : MenuItem(x, y, z, caption, tooltip), allowedChars(makeAllowedChars()), maxLength(maxLength_), pBuffer(buffer),
      bufferSize(bufferSize_) {
    // The owner's buffer may lack its terminator; nothing past its end is read, and the text
    // keeps no more than the buffer can take back.
    if (pBuffer && bufferSize > 0)
        text = UString(pBuffer, strnlen(pBuffer, bufferSize - 1));
    // Room for the terminator bounds what typing may reach.
    int32_t room = bufferSize > 0 ? static_cast<int32_t>(std::min<size_t>(bufferSize - 1, INT32_MAX)) : 0;
    maxLength = std::clamp(maxLength, 0, room);
}

MenuString::~MenuString() {}

void MenuString::tick(double time, double dt) {
    MenuItem::tick(time, dt);
    if (bDisabled || !bHover) {
        bCaretOn = false;
        return;
    }

    QelInput* input = qel->input;
    // Every character typed since the last frame, however quickly the keys went up again.
    const UString typed = input ? input->typedText : UString();
    for (char c : typed) {
        if (c == BACKSPACE) {
            if (!text.empty())
                text.pop_back();
        } else {
            if (static_cast<int32_t>(text.size()) < maxLength && allowedChars.find(c) != UString::npos)
                text += c;
            onCharTyped();
        }
    }

    if (pBuffer && bufferSize > 0) {
        size_t n = std::min(text.size(), bufferSize - 1);
        memcpy(pBuffer, text.data(), n);
        pBuffer[n] = '\0';
    }

    bCaretOn = static_cast<int64_t>(time * 8.0) % 2 == 0;
}

void MenuString::renderValue(float x, float y, float z) {
    int half = font->getTextSize(text + "_").width / 2;
    drawTextAt(V3(x - static_cast<float>(half), y, z), scale, colorCurrent, 2 | FONT_VCENTER,
               bCaretOn ? text + "_" : text);
}

void MenuString::onCharTyped() {}
