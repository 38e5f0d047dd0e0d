#pragma once
// A light Bezier path for screens outside a level: built once in code from (point, tangent)
// pairs, neither registered nor replicated, without properties or editing, and read by arc
// length. Positions are in whatever frame the owner draws in.
#include "engine/V3.h"
#include "object/QelBase.h"

class BezierSegmentSimple;

class BezierPathSimple : public QelBase {
public:
    BezierPathSimple();
    ~BezierPathSimple() override;

    // The segments' drawings, then a marker running along the whole path.
    void render() override;

    // The first call stores the start; each later one appends a segment from the previous
    // point and tangent to these.
    void addVertex(V3 point, V3 tangent);
    // Appends a segment back to the first segment's start and makes lengths wrap around.
    void closeLoop();
    // The point at arc length length (wrapped when looping, clamped otherwise); angleOut, when
    // given, receives the direction there. A path without segments is a fatal error.
    V3 evaluateL(float length, float* angleOut);
    V3 evaluate(float alpha, float* angleOut);
    // The segment at arc length length and the curve parameter there; null (with alpha 1) when
    // the path has no segments.
    BezierSegmentSimple* segmentAtLength(float length, float* alphaOut);

    float totalLength = 0.0f;
    QelBase segments;
    bool bLooping = false;
    bool hasStart = false;
    V3 startPoint;
    V3 startTangent;
};
