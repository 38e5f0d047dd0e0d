/*
 * Lets a vertex or tangent be changed through setters that notify the referrers after the store,
 * so that they read the new value; writing a field directly tells nobody.
 */
#include "game/geometry/BezierVertex.h"

#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

U3_IMPLEMENT_CLASS_ID(BezierVertex, 0x3dccf29fu, QelBase, BasicLink)

BezierVertex::BezierVertex() = default;

BezierVertex::~BezierVertex() = default;

void BezierVertex::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(PropertyContainer::vector("vertex", &vertex));
    list->add(PropertyContainer::vector("tangent", &tangent));
}

void BezierVertex::setVertex(V3 v) {
    vertex = v;
    notifyReferrers();
}

void BezierVertex::setTangent(V3 t) {
    tangent = t;
    notifyReferrers();
}
