#include "game/geometry/HullVertex.h"

#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

U3_IMPLEMENT_CLASS_ID(HullVertex, 0x552fb633u, QelBase, BasicLink)

HullVertex::HullVertex() = default;

HullVertex::~HullVertex() = default;

void HullVertex::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    PropertyContainer* group = new PropertyContainer("vertex", 0);
    group->add(new PropertyFloat("x", 0, &vertex.x));
    group->add(new PropertyFloat("y", 0, &vertex.y));
    group->add(new PropertyFloat("z", 0, &vertex.z));
    list->add(group);
}

void HullVertex::setPosition(float x, float y, float z) {
    vertex = V3(x, y, z);
    notifyReferrers();
}
