/*
 * Builds a named group of three float properties bound directly to a vector's components, so the
 * vector must outlive the group.
 */
#include "PropertyContainer.h"

#include "PropertyFloat.h"
#include "engine/V3.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyContainer, Property)

PropertyContainer* PropertyContainer::vector(const UString& name, V3* v) {
    PropertyContainer* group = new PropertyContainer(name, 0);
    group->add(new PropertyFloat("x", 0, &v->x));
    group->add(new PropertyFloat("y", 0, &v->y));
    group->add(new PropertyFloat("z", 0, &v->z));
    return group;
}
