/*
 * Turns a text into timed children, either one glyph per character with staggered starts or a
 * single fading line. Apart from the children, tick counts down how long getShownText still
 * reports the message, which is why that works without a font too.
 */
#include "game/screens/Messenger.h"

#include "game/screens/MessengerChar.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/RenderableText.h"

Messenger::Messenger(FontQuad* f, float x, float y, float z, bool perCharacter)
    : font(f), position(x, y, z), bPerCharacter(perCharacter) {}

Messenger::~Messenger() {}

void Messenger::tick(double time, double dt) {
    QelBase::tick(time, dt);
    if (shownLeft > 0.0) {
        shownLeft -= dt;
        if (shownLeft <= 0.0)
            shownText = UString();
    }
    // With the flag left on, a messenger that has no children when it ticks is marked for
    // deletion, so one meant to wait for messages needs it cleared.
    if (bDeleteWhenEmpty && !firstChild)
        pendingDelete = 1;
}

void Messenger::showMessage(const UString& text, double seconds) {
    deleteAllChildren();
    shownText = text;
    shownLeft = text.empty() ? 0.0 : seconds;
    if (text.empty())
        return;

    if (!bPerCharacter) {
        RenderableText* line = new RenderableText(position.x, position.y, position.z, text, font, color);
        line->flags = FONT_CENTER | FONT_BOTTOM;
        line->bShadow = false;
        line->fadeIn = 1.0;
        line->fadeOut = 1.0;
        // The extra second is for the fade-out: a message of 3 s is full from 1 s to 3 s and gone
        // at 4 s.
        line->duration = seconds + 1.0;
        shownLeft = line->duration;
        addLast(line);
        return;
    }

    float x = position.x;
    if (font)
        x -= static_cast<float>(font->getTextSize(text).width / 2);
    int n = 0;
    for (uint32_t pos = 0; pos < text.size(); ++pos, ++n) {
        // Ten characters shown for 3 s start from 0 to 0.45 s, so the message ends at 3.45 s.
        const double start = n * CHARACTER_DELAY;
        // The last character is gone at its start plus the message's time.
        shownLeft = start + seconds;
        if (!font)
            continue;
        const uint16_t code = font->decodeChar(text, pos);
        // A code beyond the table gives a glyph without a skin, which keeps its place in the
        // timing.
        const FontSymbol* symbol = code < NUMSYMBOLS ? &font->symbolData[code] : nullptr;
        auto addGlyph = [&](Skin* skin, float gx, float gy) {
            MessengerChar* glyph = new MessengerChar(skin, gx, gy, position.z, start, seconds);
            glyph->color = color;
            // Must follow the colour, which overwrites alpha; otherwise the glyph could show
            // before its first tick.
            glyph->updateAlpha();
            addLast(glyph);
        };
        addGlyph(symbol ? symbol->pQuad : nullptr, x, position.y);
        if (symbol && symbol->pAccentQuad)
            addGlyph(symbol->pAccentQuad, x + static_cast<float>(symbol->accentX),
                     position.y + static_cast<float>(symbol->accentY));
        x += static_cast<float>(font->getCharSize(code).width + (symbol ? symbol->spacing : 0));
    }
}

UString Messenger::getShownText() const { return shownText; }
