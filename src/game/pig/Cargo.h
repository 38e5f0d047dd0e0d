#pragma once
// Something the pig can carry: a basket, the compass, the umbrella or the winged hat. A carried
// item follows its carrier smoothly at a fixed offset in the carrier's frame; a free item falls,
// bounces and comes to rest like an apple, but heavier; a resting item that ends up below the
// playing area or in an acid or hazard area goes back to where the level put it. Taking it up
// and putting it down go through setCarriedBy.
#include "engine/V3.h"
#include "fx/InterpolatedValue.h"
#include "fx/InterpolatedVector.h"
#include "game/world/PhysicsObject.h"
#include "object/ReferenceBase.h"

class Cargo : public PhysicsObject {
    U3_DECLARE_CLASS()
public:
    static constexpr float GRAVITY = -1024.0f;
    // A bounce faster than this is cut down to it (and heard).
    static constexpr float MAX_BOUNCE_SPEED = 1024.0f;
    // Bounces above this speed are heard; at or below it the item may land.
    static constexpr float LOUD_BOUNCE_SPEED = 250.0f;
    static constexpr float LANDING_SPEED = 50.0f;
    static constexpr float RESTITUTION = 0.4f;
    static constexpr float STEEP_RESTITUTION = 1.0f;

    // Where a carried item is: its collision point, its position and its angle about z.
    struct CarriedParams {
        V3 point;
        V3 position;
        float angle = 0.0f;
    };

    Cargo();
    ~Cargo() override;

    void tick(double time, double dt) override;
    // Joins cargoList and remembers where it starts.
    void netPostReplicate() override;
    // Re-seats the collision point under the edited position.
    void onEdited() override;
    // Carried, the item is drawn where its carrier's drawing is, and pressed down as far as
    // the pig presses what it wears on its head.
    V3 drawnOffset() const override;

    // Takes the item up by the carrier, or puts it down (carrier null). Put down, it lands
    // between its carrier's collision point and its own, never beyond a solid hull, at rest and
    // airborne. Taken up, it is drawn with its carrier.
    static void setCarriedBy(Cargo* item, A99Object* carrier);
    // Where the carrier holds the item now: carryOffset times the carrier's carryScale in the
    // carrier's frame. Fatal for an item nobody carries.
    static CarriedParams getCarriedParams(Cargo* item);

    // Where the item's collision point sits in the carrier's frame (before the carrier's scale).
    V3 carryOffset;
    // The item mirrors with the pig's facing.
    bool bMirror = false;
    // The carrier; cleared when the carrier goes first.
    Reference<A99Object> carriedBy{this};
    // The smoothed position and turn while carried; free, the turn goes back to 0.
    InterpolatedVector carriedMotion{2, 4.0f, true};
    InterpolatedValue carriedTurn{2, 4.0f, true, true};
    // The collision point's position when the level was loaded.
    V3 startPosition;
    // The item has been taken up at least once.
    bool bMoved = false;

private:
    void followCarrier(double dt);
    void fall(double dt);
    // Back to the start when it rests below the playing area or in an acid or hazard area.
    void returnIfLost();
};
