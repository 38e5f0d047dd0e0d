#pragma once
// One line of HUD text at a fixed place: showMessage replaces what it shows with a text that
// stays for the given time. Its glyphs (or its one timed text) are its children.
#include "engine/UColor.h"
#include "engine/UString.h"
#include "engine/V3.h"
#include "object/QelBase.h"

class FontQuad;

class Messenger : public QelBase {
public:
    // The seconds between the starts of two characters, and a glyph's fade in and out.
    static constexpr double CHARACTER_DELAY = 0.05;
    static constexpr double FADE = 0.25;

    // Without a font the text is kept and timed but not drawn.
    Messenger(FontQuad* font, float x, float y, float z, bool perCharacter);
    ~Messenger() override;

    void tick(double time, double dt) override;
    // Replaces the message at once; an empty text only clears.
    void showMessage(const UString& text, double seconds);
    // The text on show; empty when none.
    UString getShownText() const;

    bool bDeleteWhenEmpty = true;
    UColor color = UColor(255, 255, 255, 255);
    FontQuad* font;
    V3 position;
    // One animated MessengerChar per character, else one timed text.
    bool bPerCharacter;

private:
    UString shownText;
    // Seconds until the last character of the message is gone.
    double shownLeft = 0.0;
};
