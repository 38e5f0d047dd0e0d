#pragma once
// The level's height field: a top and a bottom line sampled at a constant
// spacing, centred on the terrain's position. Answers the ground height and
// slope at a world x.
#include <cstdint>
#include <vector>

#include "game/world/A99Object.h"

class Terrain : public A99Object {
    U3_DECLARE_CLASS()
public:
    Terrain();
    ~Terrain() override;

    // The heights of both lines, interpolated between the two samples around
    // world x (only the terrain's position is applied, not its rotation or
    // scale), and the top line's heading there, turning the short way between the
    // samples. Any output may be null. Beyond the ends the end sample's values
    // hold.
    void getHeightAt(float x, float* top, float* bottom, float* heading) const;

    // Samples per line, and the x distance between neighbouring samples.
    int32_t segments = 0;
    int32_t segmentWidth = 0;
    // Sample i lies at local x = -totalWidth / 2 + i * segmentWidth.
    float totalWidth = 0.0f;
    // Per line (0 top, 1 bottom): the y of each sample in the terrain's frame,
    // and the slope angle there in radians.
    std::vector<float> heights[2];
    std::vector<float> headings[2];
};
