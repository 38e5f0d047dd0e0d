#pragma once
// One vertex in the interleaved layout GL_T2F_C4UB_V3F: texture coordinates, colour bytes
// red, green, blue, alpha, then the position; 24 bytes, no padding.
#include <cstdint>

#include "engine/UColor.h"
#include "engine/V3.h"

struct Vertex {
    float u;
    float v;
    UColor colour;
    float x;
    float y;
    float z;
};

static_assert(sizeof(Vertex) == 24, "Vertex must match GL_T2F_C4UB_V3F");

// Fills a vertex of an untextured shape: the point in the colour.
inline void putVertex(Vertex& vertex, V3 point, UColor colour) {
    vertex.u = 0.0f;
    vertex.v = 0.0f;
    vertex.colour = colour;
    vertex.x = point.x;
    vertex.y = point.y;
    vertex.z = point.z;
}
