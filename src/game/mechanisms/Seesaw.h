#pragma once
// A plank that tilts about its position when something stands on it. The tilt is a point mass
// moving along one axis (only the x components of tiltBody are used): whoever stands on the
// plank's hull pushes it, velocity damping slows it, and it stops dead at either limit. The hull
// turns with the plank, so the pig rides the tilt.
#include "game/world/A99Object.h"
#include "game/world/Physics.h"

class Seesaw : public A99Object {
    U3_DECLARE_CLASS()
public:
    // A rotation closer than this to the tilt is left as it is.
    static constexpr float ANGLE_EPSILON = 0.001f;

    Seesaw();
    ~Seesaw() override;

    void tick(double time, double dt) override;
    // Starts the simulation at the saved tilt.
    void netPostReplicate() override;
    // Tilts the plank to the tilt the sheet sets, as play starts it.
    void onEdited() override;
    void addPropertiesTo(QelBase* list) override;
    // In the editor, the two limits as arrows through the pivot.
    void renderObject() override;
    // The weight of source at point (pressing towards pointBelow) turns the plank about its
    // pivot, the more the farther out it stands; replaces the push of any earlier call this
    // frame.
    void applyForceToHull(A99Object* source, V3 point, V3 pointBelow) override;
    // Its turn is its tilt.
    UString whyNot(Reshaping reshaping) const override;

    float minAngle = -0.3926991f;
    float maxAngle = 0.3926991f;
    // The tilt, saved with the level and the start of the simulation.
    float currentAngle = 0.0f;
    Physics tiltBody;

private:
    // Holds a tilt within minAngle and maxAngle (maxAngle winning where they cross); true when
    // it was beyond either.
    bool holdWithinLimits(float* angle) const;
};
