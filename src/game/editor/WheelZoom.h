#pragma once
// The wheel's zoom of the editor's views (the level while editing, the resource browser): the
// camera looks at the plane z = 0 from a distance (its z, negative); a step in halves the
// distance, a step out doubles it, and the view moves about the point under the pointer by the
// ratio the distance actually changed, so that the point stays under the pointer. At a limit the
// distance does not change, and neither does the view.
#include <algorithm>

#include "engine/V3.h"

namespace wheelzoom {

// The camera's distance stays between these (nearest, farthest).
constexpr float NEAREST = -25.0f;
constexpr float FARTHEST = -6400.0f;

inline float withinLimits(float depth) { return std::clamp(depth, FARTHEST, NEAREST); }

// The distance one wheel step leads to from depth: in (wheel < 0) half, out (wheel > 0) twice
// as far, within the limits.
inline float stepDepth(float depth, float wheel) {
    if (wheel == 0.0f)
        return depth;
    return withinLimits(wheel < 0.0f ? depth * 0.5f : depth * 2.0f);
}

// The x and y of a point of the view (the camera's position, the point it looks at) after the
// distance changed from one depth to another, moved about the point under the pointer by the
// ratio of the two; its z as it was. Unmoved when the distance did not change, or when the old
// one was none a ratio can be taken of (not in front of the plane).
inline V3 movedAbout(const V3& viewPoint, const V3& pointer, float from, float to) {
    if (to == from || !(from < 0.0f))
        return viewPoint;
    const float ratio = to / from;
    return V3(pointer.x + (viewPoint.x - pointer.x) * ratio, pointer.y + (viewPoint.y - pointer.y) * ratio,
              viewPoint.z);
}

} // namespace wheelzoom
