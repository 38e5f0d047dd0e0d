#pragma once
// One cubic piece of a Bezier path between two of its vertices, with its arc length cached.
#include "engine/V3.h"
#include "game/geometry/BezierVertex.h"
#include "object/QelBase.h"
#include "object/ReferenceBase.h"

class BezierPath;

class BezierSegment : public QelBase {
public:
    BezierSegment();
    ~BezierSegment() override;

    // The point of the curve at alpha (clamped to [0, 1]), path-local.
    V3 getPoint(float alpha) const;
    // The direction of travel at alpha, radians: a forward difference, or the end vertex's
    // tangent at and beyond the end.
    float getAngle(float alpha) const;
    // The sum of 31 chords between 32 samples of the curve.
    void updateLength();

    Reference<BezierVertex> v1{this};
    Reference<BezierVertex> v2{this};
    BezierPath* pPath = nullptr;
    float length = 0.0f;
};
