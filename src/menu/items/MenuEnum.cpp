#include "menu/items/MenuEnum.h"

#include "engine/Qel.h"
#include "language/Language.h"
#include "render/FontQuad.h"

MenuEnum::MenuEnum(float x, float y, float z, const UString& caption, const UString& tooltip, int32_t* value,
                   int32_t minimum, int32_t maximum, int32_t firstTextId_)
    : MenuInt(x, y, z, caption, tooltip, value, minimum, maximum, 1), firstTextId(firstTextId_) {}

MenuEnum::~MenuEnum() {}

void MenuEnum::renderValue(float x, float y, float z) {
    int32_t v = *pValue;
    if (v < minValue || v > maxValue)
        return;
    // The id is checked against the catalogue before it indexes the table.
    const char* text = qel->language->findText(firstTextId + v);
    if (text)
        drawTextAt(V3(x, y, z), scale, colorCurrent, FONT_CENTER | FONT_VCENTER, text);
}
