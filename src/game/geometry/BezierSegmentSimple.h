#pragma once
// One piece of a light Bezier path: its own copies of the end points and tangents, its arc
// length and a small table of sampled directions, all made once at construction and never
// changed. The direction of travel is read from the table, not computed from the curve.
#include <vector>

#include "engine/V3.h"
#include "object/QelBase.h"

class BezierSegmentSimple : public QelBase {
public:
    BezierSegmentSimple(V3 p0, V3 t0, V3 p1, V3 t1);
    ~BezierSegmentSimple() override;

    // A drawing for inspection: the curve, the tangents and a marker running along it.
    void render() override;

    // The point of the curve at alpha (clamped to [0, 1]).
    V3 getPoint(float alpha) const;
    // Fills the direction table and the length.
    void sampleSegment();
    // The direction of travel at alpha (clamped to [0, 1]), interpolated between neighbouring
    // table entries the shorter way round the circle; not brought back into [0, 2 pi).
    float angleAt(float alpha) const;

    float length = 0.0f;
    V3 p0;
    V3 t0;
    V3 p1;
    V3 t1;
    int sampleCount = 8;
    std::vector<float> angles;
};
