#pragma once
// One line of HUD text at a fixed place: showMessage replaces what it shows with a text that
// stays for the given time. Its text objects are its children.
#include "engine/UColor.h"
#include "engine/UString.h"
#include "engine/V3.h"
#include "object/QelBase.h"

class FontQuad;

class Messenger : public QelBase {
public:
    // Without a font the text is kept and timed but not drawn.
    Messenger(FontQuad* font, float x, float y, float z, bool perCharacter);
    ~Messenger() override;

    void tick(double time, double dt) override;
    void showMessage(const UString& text, double seconds);
    // The text on show; empty when none.
    UString getShownText() const;

    bool bDeleteWhenEmpty = true;
    UColor color = UColor(255, 255, 255, 255);
    FontQuad* font;
    V3 position;
    // One animated glyph per character is not built yet: the line is one timed text.
    bool bPerCharacter;
};
