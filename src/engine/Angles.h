#pragma once
// The turn's constants in radians, for every library: float for the game's angles and the
// drawing, double (the _D names) where an angle is worked out in double. 2 pi and pi/2 are
// exact multiples of pi in either type, so writing TWO_PI or 2.0f * PI gives the same value.
#include <numbers>

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float TWO_PI = 2.0f * PI;
inline constexpr float HALF_PI = 0.5f * PI;
inline constexpr float QUARTER_PI = 0.25f * PI;

inline constexpr double PI_D = std::numbers::pi;
inline constexpr double TWO_PI_D = 2.0 * PI_D;
inline constexpr double HALF_PI_D = 0.5 * PI_D;
inline constexpr double QUARTER_PI_D = 0.25 * PI_D;
inline constexpr double THREE_HALF_PI_D = 1.5 * PI_D;
