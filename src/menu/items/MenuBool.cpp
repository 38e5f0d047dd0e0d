/*
 * Flips the bound byte on a click and draws a centred mark while it is not zero.
 */
#include "menu/items/MenuBool.h"

#include "render/FontQuad.h"

namespace {
// The font's glyph of the on mark.
const char ON_MARK[] = "\x01";
} // namespace

MenuBool::MenuBool(float x, float y, float z, const UString& caption, const UString& tooltip, uint8_t* value)
    : MenuItem(x, y, z, caption, tooltip), pValue(value) {
    setWidth(50);
}

MenuBool::~MenuBool() {}

void MenuBool::tick(double time, double dt) {
    // The base tick refreshes bHover, which the click test below relies on.
    MenuItem::tick(time, dt);
    if (bHover && mouseWentDown() && !bDisabled) {
        *pValue = *pValue ? 0 : 1;
        // The byte has already changed here, so an override of onClick sees the new value.
        onClick();
    }
}

void MenuBool::render() {
    MenuItem::render();
    if (!bHidden && *pValue)
        drawTextAt(local2world(V3(0.0f, 0.0f, 0.0f)), scale, colorCurrent, FONT_CENTER | FONT_VCENTER, ON_MARK);
}
