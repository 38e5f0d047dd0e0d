#include "menu/items/MenuInt.h"

#include "engine/V3.h"
#include "render/FontQuad.h"
#include "render/Skin.h"

namespace {
// The font's glyphs of the two arrows.
const char DECREASE_ARROW[] = "\x07";
const char INCREASE_ARROW[] = "\x08";
// An arrow is hit within this distance of its point, which stands this far in from the end.
const float ARROW_RADIUS = 26.0f;
const float ARROW_HIT_INSET = 24.0f;
// Where the arrows are drawn, in from the ends of the frame.
const float ARROW_DRAW_INSET = 15.0f;
} // namespace

MenuInt::MenuInt(float x, float y, float z, const UString& caption, const UString& tooltip, int32_t* value,
                 int32_t minimum, int32_t maximum, int32_t step_)
    : MenuItem(x, y, z, caption, tooltip), pValue(value), minValue(minimum), maxValue(maximum), step(step_) {}

MenuInt::~MenuInt() {}

void MenuInt::tick(double time, double dt) {
    MenuItem::tick(time, dt);
    if (bDisabled || !bHover || !mouseWentDown())
        return;
    float w = pSkin->width;
    V3 mouse = mousePosition();
    int32_t& v = *pValue;
    if (isWithinRadius(mouse, local2world(V3(-w / 2 + ARROW_HIT_INSET, 0.0f, 0.0f)), ARROW_RADIUS))
        v -= step;
    if (isWithinRadius(mouse, local2world(V3(w / 2 - ARROW_HIT_INSET, 0.0f, 0.0f)), ARROW_RADIUS))
        v += step;
    if (v < minValue)
        v = minValue;
    if (v > maxValue)
        v = maxValue;
    // A click anywhere on the item is heard and reported, arrow or not.
    onClick();
}

void MenuInt::render() {
    MenuItem::render();
    if (bDisabled || hoverFade == 0.0)
        return;
    UColor arrow = colorHover;
    double a = hoverFade * 255.0;
    arrow.a = a < 0.0 ? 0 : a > 255.0 ? 255 : static_cast<uint8_t>(a);
    // Placed from the position alone: the arrows do not follow the wobble.
    float w = pSkin->width;
    if (*pValue > minValue)
        font->drawAt(position.x - (w / 2 - ARROW_DRAW_INSET), position.y, position.z, arrow, 2 | FONT_VCENTER,
                     DECREASE_ARROW);
    if (*pValue < maxValue)
        font->drawAt(position.x + w / 2 - ARROW_DRAW_INSET, position.y, position.z, arrow, FONT_RIGHT | FONT_VCENTER,
                     INCREASE_ARROW);
}

void MenuInt::renderValue(float x, float y, float z) {
    drawTextAt(V3(x, y, z), scale, colorCurrent, FONT_CENTER | FONT_VCENTER, formatString("%d", *pValue));
}
