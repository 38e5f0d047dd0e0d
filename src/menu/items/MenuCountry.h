#pragma once
// The country chooser: a number item over the positions of the country list (record 0, "no
// country", first, the others in byte order of their codes). The arrows step through the list,
// a typed lower-case letter jumps to the next country whose code starts with it (wrapping at the
// end), and while the item is pressed it writes the chosen country's code and the unit vector
// of its place into the settings block. It shows "<code> (<name>)".
#include <cstdint>

#include "menu/items/MenuInt.h"

class MenuCountry : public MenuInt {
public:
    // The position is bound like MenuInt's value, 0 to 240, and must outlive the item.
    MenuCountry(float x, float y, float z, const UString& caption, const UString& tooltip, int32_t* position);
    ~MenuCountry() override;

    void tick(double time, double dt) override;
    void renderValue(float x, float y, float z) override;
};

// The display order shared by every chooser: the record index of the country table shown at
// each position. The order is the country table's own, so it is kept once.
int32_t countryOrder(int32_t position);
