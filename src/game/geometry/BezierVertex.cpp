#include "game/geometry/BezierVertex.h"

#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

U3_IMPLEMENT_CLASS_ID(BezierVertex, 0x3dccf29fu, QelBase, BasicLink)

namespace {

PropertyContainer* vectorGroup(const char* name, V3& v) {
    PropertyContainer* group = new PropertyContainer(name, 0);
    group->add(new PropertyFloat("x", 0, &v.x));
    group->add(new PropertyFloat("y", 0, &v.y));
    group->add(new PropertyFloat("z", 0, &v.z));
    return group;
}

} // namespace

BezierVertex::BezierVertex() = default;

BezierVertex::~BezierVertex() = default;

void BezierVertex::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(vectorGroup("vertex", vertex));
    list->add(vectorGroup("tangent", tangent));
}

void BezierVertex::setVertex(V3 v) {
    vertex = v;
    notifyReferrers();
}

void BezierVertex::setTangent(V3 t) {
    tangent = t;
    notifyReferrers();
}
