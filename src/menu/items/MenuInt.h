#pragma once
// A number item bound to an int of its owner: the arrows at the two ends of the frame step the
// number down and up within its range (no wrapping), and fade in with the highlight; an arrow
// is hidden at its end of the range. The base of the choice, volume and country items.
#include <cstdint>

#include "menu/items/MenuItem.h"

class MenuInt : public MenuItem {
public:
    // The variable must outlive the item.
    MenuInt(float x, float y, float z, const UString& caption, const UString& tooltip, int32_t* value, int32_t minimum,
            int32_t maximum, int32_t step);
    ~MenuInt() override;

    void tick(double time, double dt) override;
    void render() override;
    void renderValue(float x, float y, float z) override;

    int32_t* pValue;
    int32_t minValue;
    int32_t maxValue;
    int32_t step;
};
