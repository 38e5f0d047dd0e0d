#pragma once
// The player's pig. So far only what the level needs to find it: it is the
// first object of the level controller's pigList, and the level camera follows
// its position.
#include "game/world/PhysicsObject.h"

class Pig : public PhysicsObject {
public:
    Pig();
    ~Pig() override;
};
