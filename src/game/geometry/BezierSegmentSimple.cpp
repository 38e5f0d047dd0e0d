/*
 * Samples a cubic curve once at construction and afterwards reads the direction of travel from the
 * table. The constructor fills length and angles through sampleSegment; angleAt needs that table,
 * and render combines angleAt with getPoint to run a marker along the curve. Changing an end
 * point, a tangent or sampleCount later calls for another sampleSegment, or the table no longer
 * fits the curve.
 */
#include "game/geometry/BezierSegmentSimple.h"

#include <cmath>

#include "engine/Angles.h"
#include "engine/Qel.h"
#include "game/geometry/BezierSegment.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"

namespace {
constexpr float STEP = 1.0f / 128.0f;
constexpr int CURVE_POINTS = 32;

float intoCircle(float a) {
    while (a < 0.0f)
        a += TWO_PI;
    while (a >= TWO_PI)
        a -= TWO_PI;
    return a;
}

} // namespace

BezierSegmentSimple::BezierSegmentSimple(V3 p0, V3 t0, V3 p1, V3 t1) : p0(p0), t0(t0), p1(p1), t1(t1) {
    sampleCount = 8;
    sampleSegment();
}

BezierSegmentSimple::~BezierSegmentSimple() = default;

V3 BezierSegmentSimple::getPoint(float alpha) const { return V3(p0, t0, p1, t1, alpha); }

void BezierSegmentSimple::sampleSegment() {
    const int n = sampleCount;
    V3 prev = p0;
    length = 0.0f;
    angles.clear();
    // With 8 samples t runs from 0 to 6/7, so t + STEP stays below 1 and the forward difference
    // has its second point on the curve; the entry for the end is added after the loop. The first
    // pass adds a chord of length 0.
    for (int i = 0; i < n - 1; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const V3 P = getPoint(t);
        const V3 Q = getPoint(t + STEP);
        angles.push_back(std::atan2(Q.y - P.y, Q.x - P.x));
        length += (P - prev).length();
        prev = P;
    }
    // Without an end tangent the last chord gives the direction at the end.
    if (t1 == V3(0.0f, 0.0f, 0.0f))
        angles.push_back(std::atan2(p1.y - prev.y, p1.x - prev.x));
    else
        angles.push_back(std::atan2(t1.y, t1.x));
    length += (p1 - prev).length();
}

float BezierSegmentSimple::angleAt(float alpha) const {
    const int N = sampleCount - 1;
    // A fraction that is no number (from a path without length) counts as the start.
    if (!(alpha > 0.0f))
        alpha = 0.0f;
    else if (alpha > 1.0f)
        alpha = 1.0f;
    // Seven intervals turn alpha 0.5 into x = 3.5: entries 3 and 4, blended half and half.
    const float x = static_cast<float>(N) * alpha;
    const int i = static_cast<int>(x);
    if (i >= N)
        return angles[N];
    const float f = x - static_cast<float>(i);
    float a = intoCircle(angles[i]);
    const float b = intoCircle(angles[i + 1]);
    // With a = 6.2 and b = 0.1 the gap exceeds half a turn, so a becomes about -0.08 and the blend
    // crosses 0 instead of sweeping back round the circle.
    if (b - a > PI)
        a += TWO_PI;
    else if (a - b > PI)
        a -= TWO_PI;
    return a + f * (b - a);
}

void BezierSegmentSimple::render() {
    const UColor red(255, 0, 0, 255), darkGreen(0, 64, 0, 255), green(0, 255, 0, 255);
    VertexBuffer curve(CURVE_POINTS);
    for (int i = 0; i < CURVE_POINTS; ++i) {
        const V3 p = getPoint(static_cast<float>(i) / static_cast<float>(CURVE_POINTS - 1));
        Vertex& v = curve.vertices[i];
        v.u = v.v = 0.0f;
        v.colour = red;
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
    }
    countVertexUpdate();
    if (qel && qel->graphics)
        qel->graphics->loadIdentity();
    curve.draw(nullptr, PRIM_LINE_STRIP, 0, -1);
    BezierSegment::drawLine(p0, p0 + t0, darkGreen, green);
    BezierSegment::drawLine(p1, p1 + t1, darkGreen, green);

    // One pass every 8 seconds.
    const double time = qel ? qel->getFrameTime() * 0.125 : 0.0;
    // At 10 seconds time is 1.25 and alpha 0.25.
    const float alpha = static_cast<float>(time - std::floor(time));
    const float angle = angleAt(alpha);
    const V3 p = getPoint(alpha);
    BezierSegment::drawLine(p, p + V3(std::cos(angle), std::sin(angle), 0.0f) * 64.0f, darkGreen, green);
}
