#pragma once
// One cubic piece of a Bezier path between two of its vertices, with its arc length cached. The
// length follows the vertices: each change of one of them (event 1) recomputes it.
#include "engine/UColor.h"
#include "engine/V3.h"
#include "game/geometry/BezierVertex.h"
#include "object/QelBase.h"
#include "object/ReferenceBase.h"

class BezierPath;

class BezierSegment : public QelBase {
    U3_DECLARE_CLASS()
public:
    BezierSegment();
    ~BezierSegment() override;

    bool onEvent(Event* event) override;
    void netPostReplicate() override;
    void addPropertiesTo(QelBase* list) override;

    // The replicated binding of a new segment to its path and vertices.
    static void sendConstruct(BezierSegment* segment, BezierPath* path, BezierVertex* from, BezierVertex* to);

    // The point of the curve at alpha (clamped to [0, 1]), path-local; the origin while a vertex
    // is missing.
    V3 getPoint(float alpha) const;
    // The direction of travel at alpha, radians: a forward difference, or the end vertex's
    // tangent at and beyond the end.
    float getAngle(float alpha) const;
    // The sum of 31 chords between 32 samples of the curve; 0 while a vertex is missing.
    void updateLength();
    // The editor's drawing: the curve in red and both tangent handles in green, in world
    // coordinates of the path.
    void renderSegment(BezierPath* path);

    // A line in world coordinates, coloured from the first colour to the second.
    static void drawLine(V3 from, V3 to, UColor fromColour, UColor toColour);

    Reference<BezierVertex> v1{this};
    Reference<BezierVertex> v2{this};
    BezierPath* pPath = nullptr;
    float length = 0.0f;
};
