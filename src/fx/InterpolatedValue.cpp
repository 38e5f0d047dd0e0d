/*
 * Recomputes the value in each tick from from, to and t instead of adding to it, so errors do not
 * build up. setTarget and set rewrite all three, changeTarget only the end. In angle mode the end
 * may lie outside 0..2π during a move, which lets plain interpolation take the short way; tick
 * wraps it once t reaches 1.
 */
#include "fx/InterpolatedValue.h"

#include <cmath>

#include "engine/Angles.h"
#include "engine/Log.h"

InterpolatedValue::InterpolatedValue(int type_, float rate_, bool bClamp_, bool angle)
    : rate(rate_), angleMode(angle ? 1.0f : 0.0f), type(type_), bClamp(bClamp_) {}

InterpolatedValue::~InterpolatedValue() = default;

float InterpolatedValue::wrapAngle(float a) {
    while (a < 0.0f)
        a = static_cast<float>(a + TWO_PI_D);
    while (a >= TWO_PI_D)
        a = static_cast<float>(a - TWO_PI_D);
    return a;
}

void InterpolatedValue::setTarget(float target, float newRate) {
    if (newRate > 0.0f)
        rate = newRate;
    from = value;
    if (angleMode != 0.0f) {
        // Never more than half a turn: the target moves by a whole turn to the near side.
        target = wrapAngle(target);
        // From 6.0 to 0.5 the difference is -5.5, so the target becomes 6.78 and the value moves
        // forward by 0.78 instead of back by 5.5.
        double diff = target - from;
        if (diff > PI_D)
            target = static_cast<float>(target - TWO_PI_D);
        else if (diff < -PI_D)
            target = static_cast<float>(target + TWO_PI_D);
    }
    to = target;
    t = 0.0f;
}

void InterpolatedValue::changeTarget(float target) {
    // Compared with the old end, not with value, so a small change of target stays small even when
    // the end lies beyond 2π: with to = 6.5 a target of 0.2 becomes 6.48.
    if (angleMode != 0.0f) {
        while (static_cast<double>(target) - to > PI_D)
            target = static_cast<float>(target - TWO_PI_D);
        while (static_cast<double>(target) - to < -PI_D)
            target = static_cast<float>(target + TWO_PI_D);
    }
    to = target;
}

void InterpolatedValue::set(float x) {
    if (angleMode != 0.0f)
        x = wrapAngle(x);
    value = from = to = x;
    t = 0.0f;
}

void InterpolatedValue::tick(double, double dt) {
    t = static_cast<float>(t + rate * dt);
    // A finished turn lands back in 0..2π, where the value of a resting angle belongs.
    if (angleMode != 0.0f && t >= 1.0f)
        to = wrapAngle(to);
    // Without the limit t keeps growing and type 0 runs past its target: from 0 to 10 it stands at
    // 15 when t is 1.5.
    if (bClamp) {
        if (t < 0.0f)
            t = 0.0f;
        if (t > 1.0f)
            t = 1.0f;
    }
    value = interpolate(type, from, to, t);
}

void InterpolatedValue::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    QEL_ERROR("Unimplemented.");
}

float InterpolatedValue::interpolate(int type, float from, float to, float t) {
    float d = to - from;
    // Types 0 to 5 lead from from at t = 0 to to at t = 1. Types 6, 7 and 8 reach to at t = 0.5
    // and are back at from at t = 1.
    switch (type) {
    case 0: return from + d * t;
    case 1: return from + d * (t * t);
    case 2: return from + d * (1.0f - (1.0f - t) * (1.0f - t));
    case 3: return from + d * static_cast<float>(std::sin(t * HALF_PI_D));
    case 4: return static_cast<float>(from + d * (std::sin(t * HALF_PI_D + THREE_HALF_PI_D) + 1.0));
    case 5: return static_cast<float>(from + d * (std::sin(t * PI_D + THREE_HALF_PI_D) * 0.5 + 0.5));
    case 6: return from + d * static_cast<float>(std::sin(t * PI_D));
    case 7: return t < 0.5f ? from + d * (2.0f * t) : from + d * (2.0f * (1.0f - t));
    case 8: {
        float u = t < 0.5f ? 1.0f - 2.0f * t : 1.0f - 2.0f * (1.0f - t);
        return from + d * (1.0f - u * u);
    }
    default: QEL_ERROR("Unknown InterpolatedValue type");
    }
}

float InterpolatedValue::interpolateClamped(int type, float from, float to, float t) {
    if (t < 0.0f)
        t = 0.0f;
    if (t > 1.0f)
        t = 1.0f;
    return interpolate(type, from, to, t);
}
