#pragma once
// One vertex in the interleaved layout GL_T2F_C4UB_V3F: texture coordinates, colour bytes
// red, green, blue, alpha, then the position; 24 bytes, no padding.
#include <cstdint>

#include "engine/UColor.h"

struct Vertex {
    float u;
    float v;
    UColor colour;
    float x;
    float y;
    float z;
};

static_assert(sizeof(Vertex) == 24, "Vertex must match GL_T2F_C4UB_V3F");
