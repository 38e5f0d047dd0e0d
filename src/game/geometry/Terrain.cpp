#include "game/geometry/Terrain.h"

#include <algorithm>
#include <cmath>

U3_IMPLEMENT_CLASS_ID(Terrain, 0x36040e15u, A99Object, BasicLink)

namespace {

constexpr float PI = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;

float wrapPositive(float a) {
    a = std::fmod(a, TWO_PI);
    if (a < 0.0f)
        a += TWO_PI;
    return a;
}

} // namespace

Terrain::Terrain() = default;

Terrain::~Terrain() = default;

void Terrain::getHeightAt(float x, float* top, float* bottom, float* heading) const {
    if (segments < 2)
        return;
    const float lx = x - position.x;
    int g = static_cast<int>((segments - 1) * (lx + totalWidth / 2.0f) / totalWidth);
    g = std::clamp(g, 0, segments - 2);
    const int h = g + 1;
    const float xg = -totalWidth / 2.0f + static_cast<float>(g * segmentWidth);
    const float xh = -totalWidth / 2.0f + static_cast<float>(h * segmentWidth);
    const float r = std::clamp((lx - xg) / (xh - xg), 0.0f, 1.0f);
    if (top)
        *top = heights[0][g] + r * (heights[0][h] - heights[0][g]) + position.y;
    if (bottom)
        *bottom = heights[1][g] + r * (heights[1][h] - heights[1][g]) + position.y;
    if (heading) {
        float a = wrapPositive(headings[0][g]);
        const float b = wrapPositive(headings[0][h]);
        if (b - a > PI)
            a += TWO_PI;
        else if (a - b > PI)
            a -= TWO_PI;
        float value = a + r * (b - a);
        if (value > PI)
            value -= TWO_PI;
        else if (value < -PI)
            value += TWO_PI;
        *heading = value;
    }
}
