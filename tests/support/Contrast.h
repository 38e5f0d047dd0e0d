#pragma once
// How far two colours stand apart for the eye: the relative luminance of a colour (sRGB) and the
// contrast ratio of two luminances, from 1 (the same) to 21 (black and white). Text is read
// comfortably from about 4.5, large or bold text and the outline of a shape from 3.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/UColor.h"

namespace u3test {

inline double luminance(uint8_t red, uint8_t green, uint8_t blue) {
    auto channel = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(red) + 0.7152 * channel(green) + 0.0722 * channel(blue);
}
inline double luminance(UColor c) { return luminance(c.r, c.g, c.b); }

inline double contrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The middle value (the upper one of an even count); 0 for none.
inline double median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

} // namespace u3test
