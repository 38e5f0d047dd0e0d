#pragma once
// Something the pig can carry: a basket, the compass, the umbrella or the winged hat. A free item
// lies where the level put it; taking it up and putting it down go through setCarriedBy.
//
// So far only what the pig uses: the carrier, the carry offsets, the start position and whether
// the item was ever taken up. The item's own motion (following its carrier, falling, bouncing,
// going back to its start) is not here yet.
#include "engine/V3.h"
#include "game/world/PhysicsObject.h"

class Cargo : public PhysicsObject {
    U3_DECLARE_CLASS()
public:
    Cargo();
    ~Cargo() override;

    // Joins cargoList and remembers where it starts.
    void netPostReplicate() override;
    // Re-seats the collision point under the edited position.
    void onEdited() override;

    // Takes the item up by the carrier, or puts it down (carrier null). Put down, it lands
    // between its carrier's collision point and its own, never beyond a solid hull, at rest and
    // airborne. Taken up, it is drawn with its carrier.
    static void setCarriedBy(Cargo* item, A99Object* carrier);

    // Where the item's collision point sits in the carrier's frame (before the carrier's scale).
    V3 carryOffset;
    // The item mirrors with the pig's facing.
    bool bMirror = false;
    A99Object* carriedBy = nullptr;
    // The collision point's position when the level was loaded.
    V3 startPosition;
    // The item has been taken up at least once.
    bool bMoved = false;
};
