/*
 * Builds a path from points and tangents and reads it by arc length, with the same length search
 * as the editable path. The segments keep their own copies of their ends, so there is no vertex
 * list; totalLength grows with each appended segment and needs no separate summing. Build the path
 * before evaluating it.
 */
#include "game/geometry/BezierPathSimple.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Qel.h"
#include "game/geometry/ArcLength.h"
#include "game/geometry/BezierSegment.h"
#include "game/geometry/BezierSegmentSimple.h"
#include "object/LiveChildren.h"

BezierPathSimple::BezierPathSimple() = default;

BezierPathSimple::~BezierPathSimple() = default;

void BezierPathSimple::addVertex(V3 point, V3 tangent) {
    BezierSegmentSimple* s = nullptr;
    // The stored start is used up by the first segment, and later ones begin at the end of the
    // last. Three calls therefore give two segments.
    if (hasStart) {
        s = new BezierSegmentSimple(startPoint, startTangent, point, tangent);
        hasStart = false;
    } else if (!segments.lastChild) {
        startPoint = point;
        startTangent = tangent;
        hasStart = true;
        return;
    } else {
        const BezierSegmentSimple* last = static_cast<BezierSegmentSimple*>(segments.lastChild);
        s = new BezierSegmentSimple(last->p1, last->t1, point, tangent);
    }
    segments.addLast(s);
    totalLength += s->length;
}

// Needs two earlier addVertex calls, since a stored start alone is not yet a segment. Call it
// once: each call appends another segment.
void BezierPathSimple::closeLoop() {
    if (!segments.firstChild)
        qelFatalAssert("closeLoop", __FILE__, __LINE__, "Assertion failed.", "!segments.isEmpty()");
    const BezierSegmentSimple* first = static_cast<BezierSegmentSimple*>(segments.firstChild);
    addVertex(first->p0, first->t0);
    bLooping = true;
}

BezierSegmentSimple* BezierPathSimple::segmentAtLength(float length, float* alphaOut) {
    return segmentAtArcLength<BezierSegmentSimple>(liveChildren(&segments),
                                                   reduceArcLength(length, totalLength, bLooping), alphaOut);
}

V3 BezierPathSimple::evaluateL(float length, float* angleOut) {
    if (!segments.firstChild)
        qelFatalAssert("evaluateL", __FILE__, __LINE__, "Assertion failed.", "!segments.isEmpty()");
    float alpha = 1.0f;
    // Not null here, as the list was just found not to be empty.
    BezierSegmentSimple* s = segmentAtLength(length, &alpha);
    if (angleOut)
        *angleOut = s->angleAt(alpha);
    return s->getPoint(alpha);
}

V3 BezierPathSimple::evaluate(float alpha, float* angleOut) { return evaluateL(alpha * totalLength, angleOut); }

void BezierPathSimple::render() {
    segments.render();
    // Returns early because evaluateL treats an empty path as fatal.
    if (!segments.firstChild)
        return;
    float angle = 0.0f;
    const V3 p = evaluateL(qel ? static_cast<float>(qel->getFrameTime()) * 64.0f : 0.0f, &angle);
    BezierSegment::drawLine(p, p + V3(std::cos(angle), std::sin(angle), 0.0f) * 64.0f, UColor(0, 64, 64, 255),
                            UColor(0, 255, 255, 255));
}
