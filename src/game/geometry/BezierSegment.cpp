#include "game/geometry/BezierSegment.h"

#include <cmath>

BezierSegment::BezierSegment() = default;

BezierSegment::~BezierSegment() {
    v1.set(nullptr);
    v2.set(nullptr);
}

V3 BezierSegment::getPoint(float alpha) const { return V3(v1->vertex, v1->tangent, v2->vertex, v2->tangent, alpha); }

float BezierSegment::getAngle(float alpha) const {
    const float h = 1.0f / 128.0f;
    float a = alpha;
    float b;
    if (alpha < 0.0f) {
        a = 0.0f;
        b = h;
    } else if (alpha > 1.0f) {
        b = 1.0f + h;
    } else {
        b = alpha + h;
    }
    if (b >= 1.0f)
        return std::atan2(v2->tangent.y, v2->tangent.x);
    const V3 pa = getPoint(a);
    const V3 pb = getPoint(b);
    return std::atan2(pb.y - pa.y, pb.x - pa.x);
}

void BezierSegment::updateLength() {
    V3 p = v1->vertex;
    length = 0.0f;
    for (int i = 0; i < 32; ++i) {
        const V3 q = getPoint(static_cast<float>(i) / 31.0f);
        length += (q - p).length();
        p = q;
    }
}
