#pragma once
// A flower the pig walks through: while the pig overlaps it the flower leans towards the side
// the pig is on, mirrored or not. A flower with bSaveSnapshot is a checkpoint: touching it moves
// the pig's respawn point to the flower, and touching a checkpoint other than the last one
// touched chimes and makes it the level's current checkpoint. Nothing is written to disk.
#include "game/geometry/VegetationBend.h"

class BendyFlower : public VegetationBend {
    U3_DECLARE_CLASS()
public:
    BendyFlower();
    ~BendyFlower() override;

    void tick(double time, double dt) override;
    void addPropertiesTo(QelBase* list) override;

    // The spring force with which a pig of the radius, dx to the right of the flower, leans it:
    // 2 dx / r, from -2 to 2.
    static float leanForce(float dx, float pigRadius);

    bool bSaveSnapshot = false;
};
