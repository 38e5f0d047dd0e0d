#include "menu/items/GUIeditbox.h"

#include <algorithm>

#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menu/items/GUItheme.h"
#include "object/Event.h"
#include "render/FontQuad.h"
#include "scene/EventManager.h"

namespace {

const int STYLE_EDIT_BOX = 7;
const char CARET_GLYPH_ON = 1;
const char CARET_GLYPH_OFF = 2;

} // namespace

GUIeditbox::GUIeditbox(GUItheme* theme, int boxWidth) : GUIitem(theme, STYLE_EDIT_BOX) {
    captionLocation = -4;
    setSize(boxWidth, theme->itemHeight);
}

GUIeditbox::~GUIeditbox() = default;

void GUIeditbox::tick(double time, double dt) {
    GUIitem::tick(time, dt);
    if (!editing && target)
        text = *target;
    if (!hasFocus()) {
        caption = text;
        return;
    }
    const size_t at = std::min((size_t)std::max(caret, 0), text.size());
    // Two caret glyphs of the font, each standing 1/8 s.
    const char glyph = ((int)(time * 8.0)) % 2 == 0 ? CARET_GLYPH_ON : CARET_GLYPH_OFF;
    UString before(text.substr(0, at));
    UString display = before + glyph + text.substr(at);
    // When the text before the caret does not leave room for the caret glyph and the "..."
    // with which the caption's draw cuts a text too wide, the display starts about half a room
    // before the caret; so the caret always stays in view.
    const int available = width - 2 * theme->captionSpacing;
    const int room = font ? available - font->getTextSize("...").width - font->getTextSize(UString(1, glyph)).width : 0;
    if (font && font->getTextSize(before).width > room) {
        int fit = room;
        font->getTextSize(before, &fit);
        int start = (int)at - fit / 2;
        if (start < 1)
            start = 0;
        display = UString("...") + display.substr((size_t)start);
    }
    caption = display;
}

void GUIeditbox::commit() {
    editing = false;
    if (target)
        *target = text;
    if (qel && qel->eventManager)
        qel->eventManager->sendEvent(EVENT_VALUE_CHANGED, this, nullptr);
}

bool GUIeditbox::onEvent(Event* event) {
    switch (event->code) {
    case EVENT_FOCUS_GAINED:
        editing = true;
        caret = (int32_t)text.size();
        return GUIitem::onEvent(event);
    case EVENT_FOCUS_LOST: commit(); return GUIitem::onEvent(event);
    case EVENT_KEY: handleKey(); return true; // every key is the box's while it has the focus
    default: return GUIitem::onEvent(event);
    }
}

void GUIeditbox::handleKey() {
    QelInput* input = qel ? qel->input : nullptr;
    const int keyNumber = input ? input->getKeyRepeated() : 0;
    const char c = input ? input->getCharForKey(keyNumber) : 0;
    const int32_t length = (int32_t)text.size();
    caret = std::clamp(caret, 0, length);
    if (keyNumber == key::DIK_DELETE) {
        text.clear();
        caret = 0;
    } else if (keyNumber == key::DIK_LEFT) {
        caret = std::max(caret - 1, 0);
    } else if (keyNumber == key::DIK_RIGHT) {
        caret = std::min(caret + 1, length);
    } else if (keyNumber == key::DIK_ESCAPE) {
        if (target) {
            text = *target;
            // The caret stays where it was, as far as the restored text reaches.
            caret = std::min(caret, (int32_t)text.size());
        }
    } else if (c == QelInput::CHAR_RETURN || keyNumber == key::DIK_NUMPADENTER || keyNumber == key::DIK_TAB) {
        commit();
        editing = true;
        caret = (int32_t)text.size();
    } else if (c == QelInput::CHAR_BACKSPACE) {
        if (!text.empty() && caret > 0) {
            text.erase((size_t)caret - 1, 1);
            --caret;
        }
    } else if (static_cast<unsigned char>(c) >= ' ') {
        // A control character (Ctrl with a letter: the editor's Ctrl+G, Ctrl+B, Ctrl+F) is no
        // text. The whole text after the caret stays.
        text.insert((size_t)caret, 1, c);
        ++caret;
    }
}
