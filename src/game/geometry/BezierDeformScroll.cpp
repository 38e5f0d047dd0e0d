/*
 * Slides a picture along its strip by adding the same amount to the u of the skin's vertices at
 * each tick, without rebuilding the strip.
 */
#include "game/geometry/BezierDeformScroll.h"

#include "game/geometry/BezierSkin.h"
#include "object/PropertyFloat.h"

U3_IMPLEMENT_CLASS_ID(BezierDeformScroll, 0x550fdd6du, BezierDeform, BasicLink)

BezierDeformScroll::BezierDeformScroll() = default;

BezierDeformScroll::~BezierDeformScroll() = default;

void BezierDeformScroll::addPropertiesTo(QelBase* list) {
    BezierDeform::addPropertiesTo(list);
    list->add(new PropertyFloat("scrollSpeed", 0, &scrollSpeed));
}

void BezierDeformScroll::tick(double time, double dt) {
    BezierDeform::tick(time, dt);
    if (isEditMode() || !bVisible)
        return;
    BezierSkin* s = skin();
    if (!s || !s->refQuad)
        return;
    VertexBuffer& buffer = s->vertexBuffer;
    float shift = static_cast<float>(dt) * scrollSpeed;
    // One vertex decides for the whole strip, which keeps the spacing of the u values: 1.02 with a
    // step of 0.005 shifts by -0.995 to 0.025.
    const float first = buffer.vertices[0].u;
    if (first > 1.0f)
        shift -= 1.0f;
    else if (first < -1.0f)
        shift += 1.0f;
    for (int i = 0; i < buffer.count; ++i)
        buffer.vertices[i].u += shift;
    countVertexUpdate();
}
