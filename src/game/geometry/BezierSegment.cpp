/*
 * Joins two vertices by a cubic curve and answers its points, its direction and its length. The
 * vertices are referenced, not copied, so points follow them at once, while length is a stored
 * value that changes only when updateLength runs, on replication or on a refresh event. With an
 * end unset the point is the origin, the angle and the length are 0, and nothing is drawn.
 */
#include "game/geometry/BezierSegment.h"

#include <cmath>

#include "engine/Qel.h"
#include "game/geometry/BezierPath.h"
#include "object/Event.h"
#include "object/PropertyPointer.h"
#include "object/PropertyReference.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"

U3_IMPLEMENT_CLASS_ID(BezierSegment, 0x0fb1ab34u, QelBase, BasicLink)

namespace {

constexpr int LENGTH_SAMPLES = 32;

void loadIdentity() {
    if (qel && qel->graphics)
        qel->graphics->loadIdentity();
}

} // namespace

BezierSegment::BezierSegment() = default;

BezierSegment::~BezierSegment() {
    v1.set(nullptr);
    v2.set(nullptr);
}

void BezierSegment::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(new PropertyReference<BezierVertex>("v1", 0, &v1));
    list->add(new PropertyReference<BezierVertex>("v2", 0, &v2));
    list->add(new PropertyPointer("pPath", 0, &pPath, BezierPath::classDescriptor()));
}

bool BezierSegment::onEvent(Event* event) {
    if (event->code == EVENT_REFRESH)
        updateLength();
    return QelBase::onEvent(event);
}

void BezierSegment::netPostReplicate() { updateLength(); }

V3 BezierSegment::getPoint(float alpha) const {
    if (!v1 || !v2)
        return V3(0.0f, 0.0f, 0.0f);
    return V3(v1->vertex, v1->tangent, v2->vertex, v2->tangent, alpha);
}

// Takes the direction from a short step ahead along the curve: at 0.5 from the points at 0.5 and
// 0.5078125. Where the step would reach the end, from 127/128 on, the end vertex's tangent gives
// it instead.
float BezierSegment::getAngle(float alpha) const {
    if (!v1 || !v2)
        return 0.0f;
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
    length = 0.0f;
    if (!v1 || !v2)
        return;
    // Sums straight chords between samples. Dividing by 31 puts the first of the 32 at 0 and the
    // last at exactly 1, so both ends are included.
    V3 p = v1->vertex;
    for (int i = 0; i < LENGTH_SAMPLES; ++i) {
        const V3 q = getPoint(static_cast<float>(i) / static_cast<float>(LENGTH_SAMPLES - 1));
        length += (q - p).length();
        p = q;
    }
}

void BezierSegment::drawLine(V3 from, V3 to, UColor fromColour, UColor toColour) {
    VertexBuffer buffer(2);
    putVertex(buffer.vertices[0], from, fromColour);
    putVertex(buffer.vertices[1], to, toColour);
    countVertexUpdate();
    // The points are drawn as given, so the caller brings them into the drawing's frame first.
    loadIdentity();
    buffer.draw(nullptr, PRIM_LINES, 0, -1);
}

void BezierSegment::renderSegment(BezierPath* path) {
    if (!v1 || !v2)
        return;
    const UColor red(255, 0, 0, 255);
    VertexBuffer curve(LENGTH_SAMPLES);
    for (int i = 0; i < LENGTH_SAMPLES; ++i)
        putVertex(curve.vertices[i],
                  path->local2world(getPoint(static_cast<float>(i) / static_cast<float>(LENGTH_SAMPLES - 1))), red);
    countVertexUpdate();
    // local2world has already placed the points, so the current transform must not move them
    // again.
    loadIdentity();
    curve.draw(nullptr, PRIM_LINE_STRIP, 0, -1);

    const UColor darkGreen(0, 64, 0, 255), green(0, 255, 0, 255);
    for (BezierVertex* v : {v1.get(), v2.get()})
        drawLine(path->local2world(v->vertex), path->local2world(v->vertex + v->tangent), darkGreen, green);
}
