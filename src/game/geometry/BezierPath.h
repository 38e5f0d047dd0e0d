#pragma once
// A path placed in the level: a chain of cubic Bezier segments between
// vertices, in the path's local frame, answering the point and direction at a
// fraction of its arc length. Path followers walk it.
#include "engine/V3.h"
#include "game/world/A99Object.h"

class BezierPath : public A99Object {
    U3_DECLARE_CLASS()
public:
    BezierPath();
    ~BezierPath() override;

    void addPropertiesTo(QelBase* list) override;

    // The point at arc length length, path-local; on a looping path the length
    // wraps around, on an open one it is clamped to the path. angleOut, when
    // given, receives the direction of travel there in radians. A path without
    // segments is a fatal error.
    V3 evaluateL(float length, float* angleOut);
    // evaluateL at the fraction alpha of the total length: 0 the start, 1 the
    // end.
    V3 evaluate(float alpha, float* angleOut);

    // The sum of the lengths of the live segments.
    float totalLength = 0.0f;
    // The path is closed: the last vertex joins the first.
    bool bLooping = false;
    // The BezierVertex objects in path order, and the BezierSegment objects
    // joining them.
    QelBase vertices;
    QelBase segments;
};
