#include "app/AngleHelpers.h"
#include "engine/Angles.h"

#include <cmath>

namespace {

// Into 0 .. 2 pi for any size of angle (fmod instead of adding or subtracting one turn at a
// time, which would never end for a huge value).
double intoOneTurn(double angle) {
    double a = std::fmod(angle, TWO_PI_D);
    return a < 0.0 ? a + TWO_PI_D : a;
}

} // namespace

float angleDifference(float a, float b) {
    double from = intoOneTurn(a);
    double to = intoOneTurn(b);
    double d = to - from;
    if (from < to && d >= PI_D)
        return float(d - TWO_PI_D);
    if (from > to && from - to >= PI_D)
        return float(d + TWO_PI_D);
    return float(d);
}

V3 unitVectorFromAngles(float longitude, float latitude) {
    // The engine's rotation takes the turn about Y first in its arguments and applies the turn
    // about X (here the latitude) first.
    return rotateAboutXThenY(V3(0.0f, 0.0f, -1.0f), -longitude, latitude);
}
