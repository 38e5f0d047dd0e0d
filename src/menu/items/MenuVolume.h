#pragma once
// A volume item: a number item of step 1 shown as a bar of strokes, one per unit, that applies
// the player's settings on every click so that the new volume is heard at once.
#include "menu/items/MenuInt.h"

class MenuVolume : public MenuInt {
public:
    MenuVolume(float x, float y, float z, const UString& caption, const UString& tooltip, int32_t* value,
               int32_t minimum, int32_t maximum);
    ~MenuVolume() override;

    void renderValue(float x, float y, float z) override;
    void onClick() override;
};
