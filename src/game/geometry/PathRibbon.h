#pragma once
// A ribbon of a texture laid along a path: pairs of vertices every RIBBON_STEP units of arc
// length, one on each side of the path, as wide as the texture's first frame is high, with the
// texture repeating along the path once every texture width. Drawn as one triangle strip.
#include <functional>

#include "engine/V3.h"

class Texture;
class VertexBuffer;

constexpr float RIBBON_STEP = 12.0f;
// The most vertex pairs of a ribbon: some 780,000 units of path.
constexpr int MAX_RIBBON_PAIRS = 65536;

// The point at an arc length of a path, with the direction of travel there in radians.
using PathAtLength = std::function<V3(float length, float* angle)>;

// Resizes the buffer to 2 x floor(length / RIBBON_STEP + 2) vertices (length below 0 counts as
// 0; at most MAX_RIBBON_PAIRS pairs) and lays them from arc length 0 to length; the last pairs
// all sit at length.
void layRibbonAlongPath(VertexBuffer& buffer, const Texture& texture, float length, const PathAtLength& pathAt);
