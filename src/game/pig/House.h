#pragma once
// The level's goal house: the pig's home, where the level is won. The level controller polls its
// two flags every playing frame. The trigger test that sets them, the door, the smoke and the
// apple messages come with the trigger areas; until then the flags keep what they are given.
#include "game/world/A99Object.h"

class House : public A99Object {
    U3_DECLARE_CLASS()
public:
    House();
    ~House() override;

    // The pig is within the house's trigger circle.
    bool bPigInside = false;
    // The pig is inside and every live piglet is near the house.
    bool bAllHome = false;
};
