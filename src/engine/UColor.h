#pragma once
// A colour packed into four bytes, red, green, blue, alpha in memory order: read as one
// little-endian 32-bit number, red is the lowest byte and alpha the highest.
#include <cstdint>

struct UColor {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr UColor() = default;
    constexpr UColor(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr UColor fromUint32(uint32_t v) {
        return UColor(uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24));
    }
    constexpr uint32_t toUint32() const {
        return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
    }
    constexpr bool operator==(const UColor& o) const = default;
};
static_assert(sizeof(UColor) == 4, "UColor is four packed bytes");

// Opaque white: a picture or text drawn in it keeps its own colours.
inline constexpr UColor WHITE(255, 255, 255, 255);
// Opaque green and red, for what is right and what is wrong.
inline constexpr UColor GREEN(0, 255, 0, 255);
inline constexpr UColor RED(255, 0, 0, 255);

// A fraction 0..1 as an alpha byte: clamped to 0..1, then times 255, truncated.
constexpr uint8_t alphaOf(double fraction) {
    return static_cast<uint8_t>((fraction < 0.0 ? 0.0 : fraction > 1.0 ? 1.0 : fraction) * 255.0);
}

// Per channel a + (b - a) * t in float, truncated toward zero. t is not clamped.
UColor lerpColor(UColor a, UColor b, float t);
