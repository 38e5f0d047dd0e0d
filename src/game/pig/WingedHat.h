#pragma once
// The winged hat: while the pig wears it, it may jump once more in the air.
#include "game/pig/Cargo.h"

class WingedHat : public Cargo {
    U3_DECLARE_CLASS()
public:
    // The hat's wings, flapping, reach this far above the centre of its picture.
    static constexpr float CROWN = 13.0f;

    WingedHat();
    ~WingedHat() override;
};
