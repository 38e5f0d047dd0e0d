#pragma once
// One of the pig's three piglets (look types 2, 3 and 4). It starts at the house, walks between
// the house and the pig, pauses, hops now and then and runs home while the pig is at the house.
// The house counts the level as won only while every piglet is near it or stands on it
// (isNearHouse). It takes
// no input, carries nothing and cannot faint.
//
// States: 0 constructed (or in the editor); 1 walking towards targetX for 8 s; 2 pausing.
#include "engine/UString.h"
#include "game/pig/PigVisuals.h"

class Piglet : public PigVisuals {
    U3_DECLARE_CLASS()
public:
    enum PigletState { STATE_IDLE = 0, STATE_WALKING = 1, STATE_PAUSING = 2 };
    // Movement constants.
    static constexpr float ACCELERATION = 3000.0f;
    static constexpr float MAX_SPEED = 192.0f;
    static constexpr float DECELERATION = 2500.0f;
    static constexpr float HOP_SPEED = 384.0f;
    static constexpr float GRAVITY = -2048.0f;
    // No hop this close to the house.
    static constexpr float NO_HOP_DISTANCE = 120.0f;
    // Targets keep this far inside the playing area's sides.
    static constexpr float AREA_MARGIN = 100.0f;

    Piglet();
    ~Piglet() override;

    void tick(double time, double dt) override;
    // Its home list. Nothing else of the level is asked for here: a level is read object by
    // object, and only once it is read whole is one without its house refused for play (or
    // opened for editing).
    void netPostReplicate() override;
    // Unturned and at its own size, as it plays (dropRefusedReshapings); in play, at the house,
    // about to walk.
    void netPostReplicateGlobal() override;
    void onEdited() override;
    // It stands at its own size, leans with the ground and faces the way it walks.
    UString whyNot(Reshaping reshaping) const override;
    void onStateChange() override;
    // The first of the three piglets.
    TypeEnum figureOfClass() const override { return TYPE_PIGLET_A; }

    // Strictly within 70 of the house's position.
    bool isNearHouse();
    // The target on entering the walk: the house's x while the pig is at the house, near the
    // pig while the pig is within 600 of the house, else near the house; kept inside the
    // playing area's margins.
    float chooseTargetX();
    // The time from now until the next hop attempt, by look type (0 for a type without hops).
    double hopDelay();

    float targetX = 0.0f;
    // Hops since the piglet last stood on a segment.
    int hopCount = 0;
    // Game time of the next hop attempt; 0 while none is scheduled yet.
    double nextHopTime = 0.0;
};
