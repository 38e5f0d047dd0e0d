#pragma once
// The rear part of the goal house: drawn behind the pig, with its own two light frames and a
// floor outline (open, six segments) that only the pig and the piglets stand on.
#include "game/world/A99Object.h"

class HouseBack : public A99Object {
    U3_DECLARE_CLASS()
public:
    // The corners of the floor outline in the object's frame, in outline order (not closed).
    static constexpr int HULL_POINTS = 7;
    static const float hullPoints[HULL_POINTS][2];

    HouseBack();
    ~HouseBack() override;

    void tick(double time, double dt) override;
    void addPropertiesTo(QelBase* list) override;
    void renderObject() override;

    void construct();
    // The proxy and the pig-only floor outline; a second call changes nothing.
    void local_construct();

    // The light chain's frame, 0 or 1 (drawn as frames 2 and 3 of the lights).
    int lightsFrame = 0;
};
