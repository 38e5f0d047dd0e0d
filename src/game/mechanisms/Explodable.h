#pragma once
// A level object that a blast throws away: once exploded it loses its hull, flies straight
// away from the blast's centre at a constant speed, spinning, and removes itself once it is no
// longer drawn. Its home list is the level's explodableList.
#include "engine/V3.h"
#include "game/world/A99Object.h"

class Explodable : public A99Object {
    U3_DECLARE_CLASS()
public:
    Explodable();
    ~Explodable() override;

    void tick(double time, double dt) override;
    void netPostReplicate() override;

    // Throws the object away from the centre; a second call changes nothing.
    void explode(V3 centre);

    uint8_t exploded = 0;
    V3 velocity;
    float spinSpeed = 0.0f;
};
