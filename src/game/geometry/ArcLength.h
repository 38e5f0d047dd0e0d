#pragma once
// The arc-length search that both kinds of Bézier path share: a length along the path reduced
// to it, and the segment of the path in which it lies.
#include <cmath>

// Along a looping path the length wraps at its total; along an open one it stays within 0 and
// the total.
inline float reduceArcLength(float length, float totalLength, bool looping) {
    if (looping)
        return std::fmod(length, totalLength);
    if (length < 0.0f)
        return 0.0f;
    if (length > totalLength)
        return totalLength;
    return length;
}

// The segment (of the path's segments, in order, each with its length) in which the reduced
// length lies, with in alphaOut how far along it (0 to 1); beyond the last segment the last at 1,
// and null for a path without segments.
template <class Segment, class Segments>
Segment* segmentAtArcLength(const Segments& segments, float length, float* alphaOut) {
    Segment* last = nullptr;
    float sum = 0.0f;
    for (auto* child : segments) {
        Segment* s = static_cast<Segment*>(child);
        last = s;
        sum += s->length;
        if (length < sum) {
            if (alphaOut)
                *alphaOut = 1.0f - (sum - length) / s->length;
            return s;
        }
    }
    if (alphaOut)
        *alphaOut = 1.0f;
    return last;
}
