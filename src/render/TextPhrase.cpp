/*
 * Measures the run's width with the given font once, at construction.
 */
#include "render/TextPhrase.h"

#include "render/FontQuad.h"

TextPhrase::TextPhrase(const UString& t, FontQuad* font, UColor colour)
    : text(t), width(font->getTextSize(t).width), color(colour) {}

TextPhrase::~TextPhrase() {}
