#pragma once
// The winged hat: while the pig wears it, it may jump once more in the air.
#include "game/pig/Cargo.h"

class WingedHat : public Cargo {
    U3_DECLARE_CLASS()
public:
    WingedHat();
    ~WingedHat() override;
};
