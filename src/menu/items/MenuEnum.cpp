#include "menu/items/MenuEnum.h"

#include <algorithm>

#include "engine/Qel.h"
#include "language/Language.h"
#include "render/FontQuad.h"

MenuEnum::MenuEnum(float x, float y, float z, const UString& caption, const UString& tooltip, int32_t* value,
                   int32_t minimum, int32_t maximum, int32_t firstTextId_)
    : MenuInt(x, y, z, caption, tooltip, value, minimum, maximum, 1), firstTextId(firstTextId_) {}

MenuEnum::~MenuEnum() {}

void MenuEnum::renderValue(float x, float y, float z) {
    // The texts run from the first id up, one per value from 0, so a value below a range that
    // starts above 0 still has its text: it shows until a click brings it into the range.
    int32_t v = *pValue;
    if (v < std::min(minValue, 0) || v > maxValue)
        return;
    // The id is checked against the catalogue before it indexes the table.
    const char* text = qel->language->findText(firstTextId + v);
    if (text)
        drawTextAt(V3(x, y, z), scale, colorCurrent, FONT_CENTER | FONT_VCENTER, text);
}
