#pragma once
// A pixel rectangle (image y downwards; right and bottom exclusive) and a pixel position.
#include <cstdint>

struct ImageRect {
    int32_t left = 0, top = 0, bottom = 0, right = 0;

    ImageRect() = default;
    ImageRect(int32_t left_, int32_t top_, int32_t bottom_, int32_t right_)
        : left(left_), top(top_), bottom(bottom_), right(right_) {}
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};

struct ImagePoint {
    int32_t x = 0, y = 0;
};
