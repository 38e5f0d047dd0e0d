#pragma once
// A run of text in one colour with its measured width.
#include "engine/UColor.h"
#include "engine/UString.h"
#include "object/QelBase.h"

class FontQuad;

// The colour of text outside any colour marker; the text's user replaces it by its own.
inline constexpr UColor TEXT_DEFAULT_COLOUR = UColor(0, 0, 1, 0);

class TextPhrase : public QelBase {
public:
    TextPhrase(const UString& text, FontQuad* font, UColor colour);
    ~TextPhrase() override;

    UString text;
    int32_t width = 0;
    UColor color;
};
