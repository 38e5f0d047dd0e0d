#pragma once
// A floating-point value as an int when it may lie anywhere: values that come from files and
// peers, and what is computed from them, can be far outside any int or not a number at all,
// and converting such a value to an int is undefined. These convert in range only.
#include <cstdint>

// The value truncated toward zero and held to least..most; a value that is not a number gives
// least.
inline int32_t truncateHeld(double value, int32_t least, int32_t most) {
    if (!(value > static_cast<double>(least)))
        return least;
    if (value >= static_cast<double>(most))
        return most;
    return static_cast<int32_t>(value);
}
