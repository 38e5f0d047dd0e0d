#pragma once
// Plain debug text (the frame statistics overlay and the console) in a small bitmap font built
// into the program: 128 glyphs of 1 to 5 pixels width and 9 rows, the bottom two rows for
// descenders.
#include "engine/UString.h"
#include "object/QelBase.h"

class FontGDI : public QelBase {
    U3_DECLARE_CLASS()
public:
    FontGDI();
    ~FontGDI() override;

    // Draws the formatted text in white with its top-left corner at window pixel (x, y),
    // counted from the top-left corner of the window. Bytes of 128 and above show the glyph
    // of code 127.
    void print(int x, int y, const char* format, ...) U3_PRINTF(4, 5);
    // The window pixels that print() moves on over the text: each glyph's width and one pixel
    // after it.
    static int textWidth(const UString& text);

    struct Glyph {
        unsigned char width;
        unsigned char rows[9]; // bottom row first; the most significant bit is the leftmost pixel
    };
    static const Glyph glyphs[128];
};
