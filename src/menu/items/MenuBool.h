#pragma once
// An on/off item bound to a one-byte flag (0 or 1) of its owner, usually of the settings
// block: a click anywhere on the frame toggles the flag, and the on mark shows while it is set.
#include <cstdint>

#include "menu/items/MenuItem.h"

class MenuBool : public MenuItem {
public:
    // The flag must outlive the item.
    MenuBool(float x, float y, float z, const UString& caption, const UString& tooltip, uint8_t* value);
    ~MenuBool() override;

    void tick(double time, double dt) override;
    void render() override;

    uint8_t* pValue;
};
