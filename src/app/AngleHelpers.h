#pragma once
// Two small pieces of geometry on angles in radians.
#include "engine/V3.h"

// The signed shortest turn from angle a to angle b, in -pi .. pi. Both angles are first taken
// into 0 .. 2 pi; a turn of exactly half a circle is -pi when a < b and pi when a > b.
float angleDifference(float a, float b);

// The unit vector of a point on the globe: (0, 0, -1), the point at longitude 0 and latitude 0,
// turned up by the latitude and then east by the longitude. The country chooser stores it.
V3 unitVectorFromAngles(float longitude, float latitude);
