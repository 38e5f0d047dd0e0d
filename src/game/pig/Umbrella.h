#pragma once
// The umbrella: while the pig holds it outside danger areas it falls slowly.
#include "game/pig/Cargo.h"

class Umbrella : public Cargo {
    U3_DECLARE_CLASS()
public:
    Umbrella();
    ~Umbrella() override;
};
