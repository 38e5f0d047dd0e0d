#include "app/AngleHelpers.h"

#include <cmath>

namespace {

const double PI = 3.141592653589793;
const double TWO_PI = 2.0 * PI;

// Into 0 .. 2 pi for any size of angle (fmod instead of adding or subtracting one turn at a
// time, which would never end for a huge value).
double intoOneTurn(double angle) {
    double a = std::fmod(angle, TWO_PI);
    return a < 0.0 ? a + TWO_PI : a;
}

} // namespace

float angleDifference(float a, float b) {
    double from = intoOneTurn(a);
    double to = intoOneTurn(b);
    double d = to - from;
    if (from < to && d >= PI)
        return float(d - TWO_PI);
    if (from > to && from - to >= PI)
        return float(d + TWO_PI);
    return float(d);
}

V3 unitVectorFromAngles(float longitude, float latitude) {
    // The engine's rotation takes the turn about Y first in its arguments and applies the turn
    // about X (here the latitude) first.
    return rotateAboutXThenY(V3(0.0f, 0.0f, -1.0f), -longitude, latitude);
}
