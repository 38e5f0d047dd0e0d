#include "render/TextParagraph.h"

#include <algorithm>

#include "render/FontQuad.h"
#include "render/TextLine.h"

TextParagraph::TextParagraph(const UString& source, FontQuad* font, int maxWidth) {
    if (source.empty())
        return;
    // A space at the end, so that the last word always ends at a break.
    UString text = source + " ";
    while (!text.empty()) {
        long last = -1; // the last break known to fit
        size_t cut;
        while (true) {
            size_t from = (size_t)(last + 1);
            size_t pipe = text.find('|', from), space = text.find(' ', from);
            size_t candidate = pipe != UString::npos && pipe < space ? pipe : space;
            if (candidate == UString::npos) {
                cut = text.size() - 1;
                break;
            }
            int w = font->getTextSizeWithMarkup(UString(text.substr(0, candidate))).width;
            if (w > maxWidth) {
                // A word wider than the width forms a line of its own.
                cut = last > 0 ? (size_t)last : candidate;
                break;
            }
            if (text[candidate] == '|') {
                cut = candidate;
                break;
            }
            last = (long)candidate;
        }
        TextLine* line = new TextLine(UString(text.substr(0, cut)), font);
        add(line);
        width = std::max(width, line->width);
        text = UString(text.substr(cut + 1));
    }
}

TextParagraph::~TextParagraph() {}
