#pragma once
// A beam, gate or wheel segment that swings between two angles, carrying its hull: a parameter
// runs from 0 to 1 and back (optionally eased), waits at the ends, and switches or the pig's
// touch start it or send it back.
#include <cstdint>

#include "game/world/A99Object.h"

class Rotator : public A99Object {
    U3_DECLARE_CLASS()
public:
    Rotator();
    ~Rotator() override;

    void tick(double time, double dt) override;
    // Loads the end wait and applies the rotation.
    void netPostReplicate() override;
    // Applies the rotation of what the sheet sets, whether or not the parameter changed.
    void onEdited() override;
    void addPropertiesTo(QelBase* list) override;
    // In the editor, arrows along both end angles.
    void renderObject() override;
    void onSwitch() override;
    // Acts like a switch only when bActivatedByTouch.
    void onPigTouch() override;
    // Its turn is its swing between its two angles.
    UString whyNot(Reshaping reshaping) const override;

    // Sets the rotation for the (eased) parameter, only when that changed since last applied.
    void applyRotation();
    void trigger();

    float angle1 = -0.3926991f;
    float angle2 = 0.3926991f;
    float rotatorAlpha = 0.0f;
    float rotatorSpeed = 0.1f;
    // The eased parameter last applied; -1 before the first.
    float lastAlpha = -1.0f;
    int32_t rotatorDir = 1;
    int32_t lastTouchFrame = -1;
    double endpointDelay = 0.0;
    double endpointTimer = 0.0;
    bool bActivated = true;
    bool bSinusoidal = false;
    bool bOnceOnly = false;
    bool bActivatedByTouch = false;

private:
    // The parameter, eased when bSinusoidal.
    float easedAlpha() const;
    // The rotation for an eased parameter.
    void turnTo(float eased);
};
