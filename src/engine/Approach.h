#pragma once
// Moving a value a step at a time towards a goal, for every library.
#include <algorithm>

// Moves value towards 0 by step (not negative), never past it.
inline float towardsZero(float value, float step) {
    if (value > 0.0f)
        return std::max(0.0f, value - step);
    return std::min(0.0f, value + step);
}
