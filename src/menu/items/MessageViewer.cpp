/*
 * Keeps a list of wrapped text lines and draws them as one block. Adding a message wraps it,
 * appends the pieces, trims the front and stamps the time; the tick turns the age of that stamp
 * into a visibility, and rendering applies it as alpha. Visibility starts at 0, so nothing is
 * drawn before the first tick.
 */
#include "menu/items/MessageViewer.h"

#include "engine/DisplayInfo.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "object/LiveChildren.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/TextLine.h"
#include "render/TextParagraph.h"

MessageViewer::MessageViewer() : maxWidth(static_cast<int32_t>(getDisplayInfo().fovWidth) - 10) {
    setFont(findResource<FontQuad>("fontMediumOutline"));
}

MessageViewer::~MessageViewer() {}

void MessageViewer::setFont(FontQuad* newFont) {
    font = newFont;
    lineStep = -static_cast<float>(font->maxHeight);
}

void MessageViewer::addMessage(const UString& message) {
    qelLog("addMessage", "> %s", message.c_str());
    // The paragraph only does the wrapping; its lines' texts are copied out before it goes out of
    // scope.
    TextParagraph paragraph(message, font, maxWidth);
    for (TextLine* line : liveChildren<TextLine>(&paragraph))
        lines.push_back(line->text);
    // A negative limit counts as 0; cast directly to size_t it would become huge and nothing would
    // be trimmed.
    while (lines.size() > static_cast<size_t>(maxLines < 0 ? 0 : maxLines))
        lines.pop_front();
    lastMessageTime = qel->getFrameTime();
}

void MessageViewer::tick(double, double) {
    if (lifetime > 0.0) {
        float end = static_cast<float>(lastMessageTime + lifetime);
        float start = static_cast<float>(lastMessageTime + lifetime - 1.0);
        float now = static_cast<float>(qel->getFrameTime());
        // With a message at 10 s and a lifetime of 5, the fade runs from 14 to 15; at 14.25 f is
        // 0.25 and the visibility 0.75.
        float f = (now - start) / (end - start);
        visibility = f < 0.0f ? 1.0f : f > 1.0f ? 0.0f : 1.0f - f;
    } else {
        visibility = 1.0f;
    }
}

void MessageViewer::render() {
    if (bHidden || visibility <= 0.0f)
        return;
    UColor drawColour = colour;
    drawColour.a = static_cast<uint8_t>(visibility * colour.a);
    UColor dimmed(drawColour.r / 2, drawColour.g / 2, drawColour.b / 2, drawColour.a);
    const size_t n = lines.size();
    float y = position.y;
    // lineStep is negative, so this raises the start: three lines at -20 begin 40 above position
    // and the newest lands on it.
    if (bAlignBottom && n > 0)
        y -= static_cast<float>(n - 1) * lineStep;
    size_t i = 0;
    for (const UString& line : lines) {
        bool older = i + 1 < n;
        font->drawAt(position.x, y, position.z, bDimOlder && older ? dimmed : drawColour, drawFlags, line);
        y += lineStep;
        ++i;
    }
}
