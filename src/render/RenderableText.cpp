/*
 * Shows a text for a limited time. A tick first runs down the delay, then advances the elapsed
 * time and derives the colour's alpha from it, and render draws just between the end of the delay
 * and the end of the duration. The tick after the duration is reached marks the object for
 * deletion.
 */
#include "render/RenderableText.h"

#include <algorithm>

#include "render/FontQuad.h"

RenderableText::RenderableText(float x, float y, float z, const UString& t, FontQuad* font, UColor colour)
    : pFont(font), text(t) {
    position = V3(x, y, z);
    color = colour;
    updateVisuals();
}

RenderableText::~RenderableText() {}

RenderableText* RenderableText::unshadowed(float x, float y, const UString& text, FontQuad* font, UColor colour,
                                           int32_t flags) {
    auto* t = new RenderableText(x, y, 0.0f, text, font, colour);
    t->flags = flags;
    t->bShadow = false;
    return t;
}

void RenderableText::tick(double t, double dt) {
    if (delay > 0.0) {
        delay -= dt;
        if (delay > 0.0)
            return;
    }
    if (elapsed < duration) {
        elapsed = std::min(duration, elapsed + dt);
        // Without any fade the colour keeps its own alpha. With fadeIn 2, an elapsed time of 0.5
        // gives 0.25 * 255, cut to 63.
        if (fadeIn > 0.0 || fadeOut > 0.0) {
            if (elapsed < fadeIn)
                color.a = (uint8_t)(int)((float)(elapsed / fadeIn) * 255.0);
            else if (elapsed > duration - fadeOut)
                color.a = (uint8_t)(int)((float)((duration - elapsed) / fadeOut) * 255.0);
            else
                color.a = 255;
        }
    } else if (bDeleteAtEnd) {
        pendingDelete = 1;
    }
}

void RenderableText::render() {
    if (bHidden || delay > 0.0 || !(elapsed < duration) || !pFont)
        return;
    if (bShadow) {
        // The shadow fades with the text at about a quarter of its alpha: 255 gives 64.
        UColor shadow(0, 0, 0, (uint8_t)(int)(color.a / 255.0 * 64.0));
        pFont->drawShadowed(this, flags, text, 0.0f, -4.0f, 0.0f, shadow);
    } else {
        pFont->draw(this, flags, text);
    }
}
