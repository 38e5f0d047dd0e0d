/*
 * Offers the two ends of a sweep as vector properties, without the base class's own, since
 * QelBase::addPropertiesTo is not called.
 */
#include "game/geometry/CollisionPoint.h"

#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

U3_IMPLEMENT_CLASS_ID(CollisionPoint, 0x2006cb36u, QelBase, BasicLink)

CollisionPoint::CollisionPoint() = default;

CollisionPoint::~CollisionPoint() = default;

void CollisionPoint::addPropertiesTo(QelBase* list) {
    list->add(PropertyContainer::vector("position", &position));
    list->add(PropertyContainer::vector("oldPosition", &oldPosition));
}
