#pragma once
// A renderable that draws one text with a font at its own transform and colour, optionally
// with a drop shadow, after a delay, for a duration, fading in and out, and then marks itself
// for deletion.
#include "engine/UString.h"
#include "render/Renderable.h"

class FontQuad;

class RenderableText : public Renderable {
public:
    RenderableText(float x, float y, float z, const UString& text, FontQuad* font, UColor colour);
    ~RenderableText() override;
    // A text at (x, y, 0) with these font flags and no shadow.
    static RenderableText* unshadowed(float x, float y, const UString& text, FontQuad* font, UColor colour,
                                      int32_t flags);

    void tick(double t, double dt) override;
    void render() override;

    bool bDeleteAtEnd = true;
    bool bShadow = true;
    double delay = 0.0;
    double duration = 999999.0;
    double fadeIn = 0.0;
    double fadeOut = 0.0;
    int32_t flags = 5;
    FontQuad* pFont;
    UString text;
    double elapsed = 0.0;
};
