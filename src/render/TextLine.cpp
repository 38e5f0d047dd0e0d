/*
 * Cuts a line into phrases of one colour and adds up their widths. A round of the loop takes the
 * text before the next marker, makes it a child in the current colour, then reads the marker's
 * colour for the text that follows.
 */
#include "render/TextLine.h"

#include <cstdio>

#include "engine/Log.h"
#include "render/TextPhrase.h"

TextLine::TextLine(const UString& source, FontQuad* font) : text(source) {
    const char MARKER = 0x1E;
    // Counts the braces and six digits after the marker byte, not that byte itself.
    const size_t MARKER_LENGTH = 8;
    UString remaining = source;
    UColor colour = TEXT_DEFAULT_COLOUR;
    while (true) {
        size_t q = remaining.find(MARKER);
        if (q == UString::npos && remaining.empty())
            break;
        UString run;
        if (q == UString::npos) {
            run = remaining;
            remaining.clear();
        } else {
            run = UString(remaining.substr(0, q));
            remaining = UString(remaining.substr(q + 1));
        }
        if (!run.empty()) {
            TextPhrase* phrase = new TextPhrase(run, font, colour);
            add(phrase);
            width += phrase->width;
        }
        // The last run emptied the remaining text, so the next round ends the loop.
        if (q == UString::npos)
            continue;
        // A marker cut short by the end of the text ends it; nothing is read past the text.
        if (remaining.size() < MARKER_LENGTH)
            break;
        UString group(remaining.substr(0, MARKER_LENGTH));
        remaining = UString(remaining.substr(MARKER_LENGTH));
        unsigned value = 0;
        if (sscanf(group.c_str(), "{%08x}", &value) != 1)
            qelFatal("TextLine", __FILE__, __LINE__,
                     formatString("Couldn't extract markup from line '%s'", group.c_str()));
        // {000001} returns to the default colour; {ff8000} gives 255, 128, 0, opaque.
        colour = value == 1 ? TEXT_DEFAULT_COLOUR
                            : UColor((uint8_t)(value >> 16), (uint8_t)(value >> 8), (uint8_t)value, 255);
    }
}

TextLine::~TextLine() {}
