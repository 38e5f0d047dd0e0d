#include "fx/InterpolatedValue.h"

#include <cmath>

#include "engine/Log.h"

namespace {
const double HALF_PI = 1.5707963267948966;
const double PI = 3.141592653589793;
const double THREE_HALF_PI = 4.71238898038469;
const double TWO_PI = 6.283185307179586;
} // namespace

InterpolatedValue::InterpolatedValue(int type_, float rate_, bool bClamp_, bool angle)
    : rate(rate_), angleMode(angle ? 1.0f : 0.0f), type(type_), bClamp(bClamp_) {}

InterpolatedValue::~InterpolatedValue() = default;

float InterpolatedValue::wrapAngle(float a) {
    while (a < 0.0f)
        a = static_cast<float>(a + TWO_PI);
    while (a >= TWO_PI)
        a = static_cast<float>(a - TWO_PI);
    return a;
}

void InterpolatedValue::setTarget(float target, float newRate) {
    if (newRate > 0.0f)
        rate = newRate;
    from = value;
    if (angleMode != 0.0f) {
        // Never more than half a turn: the target moves by a whole turn to the near side.
        target = wrapAngle(target);
        double diff = target - from;
        if (diff > PI)
            target = static_cast<float>(target - TWO_PI);
        else if (diff < -PI)
            target = static_cast<float>(target + TWO_PI);
    }
    to = target;
    t = 0.0f;
}

void InterpolatedValue::changeTarget(float target) {
    if (angleMode != 0.0f) {
        while (static_cast<double>(target) - to > PI)
            target = static_cast<float>(target - TWO_PI);
        while (static_cast<double>(target) - to < -PI)
            target = static_cast<float>(target + TWO_PI);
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
    switch (type) {
    case 0: return from + d * t;
    case 1: return from + d * (t * t);
    case 2: return from + d * (1.0f - (1.0f - t) * (1.0f - t));
    case 3: return from + d * static_cast<float>(std::sin(t * HALF_PI));
    case 4: return static_cast<float>(from + d * (std::sin(t * HALF_PI + THREE_HALF_PI) + 1.0));
    case 5: return static_cast<float>(from + d * (std::sin(t * PI + THREE_HALF_PI) * 0.5 + 0.5));
    case 6: return from + d * static_cast<float>(std::sin(t * PI));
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
