#pragma once
// A key binding of the controls pages: shows the name of the key bound to one control and,
// while the mouse is over it, binds the key that goes down at once (there is no capture mode).
// The key is first taken from every other binding of the settings block's key table, so one
// key never drives two controls. Escape stays the key that leaves a page and is never bound.
// Binding plays no sound and sets no pressed flag.
#include <cstdint>

#include "menu/items/MenuItem.h"

class MenuKey : public MenuItem {
public:
    // The binding must be one of the settings block's key table and outlive the item.
    MenuKey(float x, float y, float z, const UString& caption, const UString& tooltip, int32_t* key);
    ~MenuKey() override;

    // While hovered, whether or not disabled.
    void tick(double time, double dt) override;
    // The bound key's name; nothing for a number outside the key table.
    void renderValue(float x, float y, float z) override;

    int32_t* pKey;
};
