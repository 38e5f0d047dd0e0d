#pragma once
// A choice item: a number item of step 1 that shows, for the value v, the text of the id
// firstTextId + v in the current language.
#include "menu/items/MenuInt.h"

class MenuEnum : public MenuInt {
public:
    MenuEnum(float x, float y, float z, const UString& caption, const UString& tooltip, int32_t* value, int32_t minimum,
             int32_t maximum, int32_t firstTextId);
    ~MenuEnum() override;

    // A value above the range or below both the range and 0 (possible only from a damaged
    // file) shows no text until a click brings it back into the range; a value from 0 up to
    // a range that starts higher (a choice the player may no longer make) shows its text.
    void renderValue(float x, float y, float z) override;

    int32_t firstTextId;
};
