#pragma once
// A path placed in the level: a chain of cubic Bezier segments between vertices, in the path's
// local frame, answering the point and direction at an arc length or a fraction of it. Walkers,
// rows of sweets, fences, waterfalls and deformers read it. In the level editor it grows,
// closes, shrinks, flattens and bends with a few keys, and draws itself as a red curve with
// green tangent handles.
#include "engine/V3.h"
#include "game/world/A99Object.h"

class BezierSegment;
class BezierVertex;

class BezierPath : public A99Object {
    U3_DECLARE_CLASS()
public:
    BezierPath();
    ~BezierPath() override;

    bool onEvent(Event* event) override;
    void netPostReplicateGlobal() override;
    void addPropertiesTo(QelBase* list) override;
    void renderObject() override;
    // totalLength from the live segments.
    void onEdited() override;

    // The point at arc length length, path-local; on a looping path the length wraps around, on
    // an open one it is clamped to the path. angleOut, when given, receives the direction of
    // travel there in radians. A path without segments is a fatal error.
    V3 evaluateL(float length, float* angleOut);
    // evaluateL at the fraction alpha of the total length: 0 the start, 1 the end.
    V3 evaluate(float alpha, float* angleOut);
    // Whether the path has a live segment: evaluate and evaluateL need one.
    bool hasSegments() const;
    // The segment at arc length length (reduced as by evaluateL) and the curve parameter there;
    // null (with alpha 1) when the path has no live segment.
    BezierSegment* segmentAtLength(float length, float* alphaOut);

    // Appends a vertex and, from the second on, the segment from the previous one; the first
    // vertex and the new one get a quarter of the chord as tangent.
    void addVertex(V3 p);
    // Joins the last vertex to the first; nothing on a looping path or below two vertices.
    void closeLoop();
    // Removes the last vertex and its segments; never below two vertices.
    void deleteLastVertex();
    // Moves every vertex to y = 0 and gives it a quarter of its chord as tangent.
    void levelVertices();
    // The vertex (or tangent tip) nearest to the mouse moves to it.
    void moveNearestVertex();
    void moveNearestTangent();
    // The live vertex nearest to p (or whose tangent tip is nearest); ties keep the earlier one.
    BezierVertex* findNearestVertex(V3 p);
    BezierVertex* findNearestTangent(V3 p);

    // The mouse of the enclosing screen in path-local coordinates.
    V3 mouseLocal();
    // Sends the edit-ended event about the path to itself.
    void sendEdited();

    // The sum of the lengths of the live segments.
    float totalLength = 0.0f;
    // The path is closed: the last vertex joins the first.
    bool bLooping = false;
    // The BezierVertex objects in path order, and the BezierSegment objects joining them.
    QelBase vertices;
    QelBase segments;

private:
    // The length reduced onto the path: wrapped when looping, clamped otherwise.
    float reduceLength(float length) const;
    BezierVertex* firstVertex() const;
    BezierVertex* lastVertex() const;
    // A new registered segment from one vertex to the other, bound, replicated and appended.
    void appendSegment(BezierVertex* from, BezierVertex* to);
};
