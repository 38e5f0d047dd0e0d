/*
 * Keeps one hull corner as a serialised vector; only setPosition notifies the referrers, so
 * writing the field directly leaves their geometry stale.
 */
#include "game/geometry/HullVertex.h"

#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

U3_IMPLEMENT_CLASS_ID(HullVertex, 0x552fb633u, QelBase, BasicLink)

HullVertex::HullVertex() = default;

HullVertex::~HullVertex() = default;

void HullVertex::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(PropertyContainer::vector("vertex", &vertex));
}

void HullVertex::setPosition(float x, float y, float z) {
    vertex = V3(x, y, z);
    notifyReferrers();
}
