/*
 * Holds the easing curves and the vector operations built on them or on plain trigonometry. The
 * eased constructor scales the difference of two points by easeFactor, and the curve constructor
 * is made of six such blends with linear easing. Nothing here keeps state; each function works
 * only from its arguments.
 */
#include "V3.h"

#include <numbers>

#include "Matrix.h"

float easeFactor(float t, int easingType) {
    if (t < 0.0f)
        t = 0.0f;
    if (t > 1.0f)
        t = 1.0f;
    const double pi = std::numbers::pi;
    switch (easingType) {
    case EASE_SLOW_START: return t * t;
    case EASE_SLOW_END: return 1.0f - (1.0f - t) * (1.0f - t);
    case EASE_SINE_SLOW_END: return static_cast<float>(std::sin(t * pi / 2.0));
    // Adding 3 * pi / 2 turns the sine into a negative cosine, so t = 0.5 gives 1 - 0.707 = 0.293.
    case EASE_SINE_SLOW_START: return static_cast<float>(std::sin(t * pi / 2.0 + 3.0 * pi / 2.0) + 1.0);
    case EASE_SINE_SLOW_BOTH: return static_cast<float>(0.5 * std::sin(t * pi + 3.0 * pi / 2.0) + 0.5);
    case EASE_SINE_THERE_BACK: return static_cast<float>(std::sin(t * pi));
    case EASE_LINEAR_THERE_BACK: return t < 0.5f ? 2.0f * t : 2.0f * (1.0f - t);
    case EASE_PARABOLA_THERE_BACK: return 1.0f - (1.0f - 2.0f * t) * (1.0f - 2.0f * t);
    default: return t;
    }
}

V3::V3(const V3& from, const V3& to, float t, int easingType) {
    float e = easeFactor(t, easingType);
    x = from.x + (to.x - from.x) * e;
    y = from.y + (to.y - from.y) * e;
    z = from.z + (to.z - from.z) * e;
}

V3::V3(const V3& start, const V3& startTangent, const V3& end, const V3& endTangent, float t) {
    V3 p0 = start, p1 = start + startTangent, p2 = end - endTangent, p3 = end;
    // Each round blends neighbouring points, four to three to two to one; t = 0 gives start and t
    // = 1 gives end.
    V3 q0(p0, p1, t, EASE_LINEAR), q1(p1, p2, t, EASE_LINEAR), q2(p2, p3, t, EASE_LINEAR);
    V3 r0(q0, q1, t, EASE_LINEAR), r1(q1, q2, t, EASE_LINEAR);
    *this = V3(r0, r1, t, EASE_LINEAR);
}

V3 transformPoint(const V3& p, const Matrix& m) {
    // The matrix is read column by column, so the translation sits in elements 12 to 14.
    const float* e = m.m;
    return V3(e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12], e[1] * p.x + e[5] * p.y + e[9] * p.z + e[13],
              e[2] * p.x + e[6] * p.y + e[10] * p.z + e[14]);
}

bool isWithinRadius(const V3& a, const V3& b, float r) {
    float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    // Comparing squares avoids the root: offsets 3 and 4 with r = 5 compare 25 > 25, which is
    // false.
    return r * r > dx * dx + dy * dy + dz * dz;
}

V3 crossProduct(const V3& a, const V3& b) {
    return V3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

V3 normalize(const V3& v) {
    float len = v.length();
    // Tested before the division, which would otherwise yield infinity and then NaN components.
    if (len == 0.0f)
        return V3(0.0f, 0.0f, 0.0f);
    float inv = 1.0f / len;
    return V3(v.x * inv, v.y * inv, v.z * inv);
}

V3 rotateAboutXThenY(const V3& v, float angleY, float angleX) {
    float cx = std::cos(angleX), sx = std::sin(angleX);
    float cy = std::cos(angleY), sy = std::sin(angleY);
    float y1 = v.y * cx - v.z * sx;
    float z1 = v.y * sx + v.z * cx;
    // Uses z1, already turned about X; with angleX 0 and angleY pi / 2, (0, 0, 1) becomes (1, 0,
    // 0).
    return V3(v.x * cy + z1 * sy, y1, -v.x * sy + z1 * cy);
}

V3 rotateAboutZ(const V3& v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return V3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}
