#pragma once
// One line of text cut at its colour markers (0x1E "{rrggbb}") into phrases, its children.
#include "engine/UString.h"
#include "object/QelBase.h"

class FontQuad;

class TextLine : public QelBase {
public:
    TextLine(const UString& text, FontQuad* font);
    ~TextLine() override;

    // The text the line was made from, colour markers included.
    UString text;
    int32_t width = 0;
};
