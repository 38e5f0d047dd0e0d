#pragma once
// One float gliding from where it stands to a target along one of nine easing curves, driven by
// a parameter t that grows by rate × dt each tick. As an angle (radians) it always turns the
// short way. Owners keep it as a member and tick it with their own frame time; it runs no state
// machine, ticks no children and can never be serialised.
#include <cstdint>

#include "object/QelBase.h"

class InterpolatedValue : public QelBase {
public:
    InterpolatedValue(int type, float rate, bool bClamp, bool angle);
    ~InterpolatedValue() override;

    // Starts a move from the current value; a rate of 0 or less keeps the current rate.
    void setTarget(float to, float rate);
    // Replaces the target without restarting the move.
    void changeTarget(float to);
    // Jumps to x and stands still there.
    void set(float x);
    // time is not used.
    void tick(double time, double dt) override;
    // Interpolators have no properties: listing them is fatal.
    void addPropertiesTo(QelBase* list) override;

    // The curve of a type 0-8 at t, extrapolated outside 0..1; any other type is fatal.
    static float interpolate(int type, float from, float to, float t);
    // The same with t limited to 0..1 first.
    static float interpolateClamped(int type, float from, float to, float t);
    // a + whole turns, so that 0 <= a < 2π.
    static float wrapAngle(float a);

    float value = 0.0f;
    float rate;
    float angleMode; // non-zero: the value is an angle in radians
    int32_t type;
    bool bClamp;
    float from = 0.0f;
    float to = 0.0f;
    float t = 0.0f;
};
