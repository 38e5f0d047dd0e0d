#pragma once
// A text broken into lines no wider than a given width, its TextLine children: words are
// separated by spaces, '|' forces a break, and colour markers take no width.
#include "engine/UString.h"
#include "object/QelBase.h"

class FontQuad;

class TextParagraph : public QelBase {
public:
    TextParagraph(const UString& text, FontQuad* font, int maxWidth);
    ~TextParagraph() override;

    int32_t width = 0;
};
