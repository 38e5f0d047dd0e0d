#include "game/geometry/CollisionPoint.h"

#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

namespace {

PropertyContainer* vectorProperty(const char* name, V3& v) {
    PropertyContainer* container = new PropertyContainer(name, 0);
    container->add(new PropertyFloat("x", 0, &v.x));
    container->add(new PropertyFloat("y", 0, &v.y));
    container->add(new PropertyFloat("z", 0, &v.z));
    return container;
}

} // namespace

U3_IMPLEMENT_CLASS_ID(CollisionPoint, 0x2006cb36u, QelBase, BasicLink)

CollisionPoint::CollisionPoint() = default;

CollisionPoint::~CollisionPoint() = default;

void CollisionPoint::addPropertiesTo(QelBase* list) {
    list->add(vectorProperty("position", position));
    list->add(vectorProperty("oldPosition", oldPosition));
}
