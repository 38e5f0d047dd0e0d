#include "menu/items/MenuVolume.h"

#include "app/Global.h"
#include "render/FontQuad.h"

MenuVolume::MenuVolume(float x, float y, float z, const UString& caption, const UString& tooltip, int32_t* value,
                       int32_t minimum, int32_t maximum)
    : MenuInt(x, y, z, caption, tooltip, value, minimum, maximum, 1) {}

MenuVolume::~MenuVolume() {}

void MenuVolume::renderValue(float, float, float) {
    // One stroke per unit, 7 units apart from 84 left of the centre, turned with the item but
    // not squashed by its wobble. Nothing for 0 or less.
    for (int32_t i = 0; i < *pValue; ++i)
        drawTextAt(local2world(V3(-84.0f + 7.0f * static_cast<float>(i), 2.0f, 0.0f)), V3(1.0f, 1.0f, 1.0f),
                   colorCurrent, FONT_CENTER | FONT_VCENTER, "|");
}

void MenuVolume::onClick() {
    MenuInt::onClick();
    global->applySettings();
}
