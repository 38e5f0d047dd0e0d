#include "game/geometry/Hull.h"

#include "game/world/A99Object.h"
#include "object/PropertyBool.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyReference.h"

U3_IMPLEMENT_CLASS_ID(Hull, 0x00297b55u, QelBase, BasicLink)

Hull::Hull() {}

Hull::~Hull() {}

void Hull::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(new PropertyFloat("boundingRadius", PROP_NOEDIT, &boundingRadius));
    list->add(new PropertyBool("bEvenlySpaced", 0, &bEvenlySpaced));
    list->add(new PropertyReference<A99Object>("pRef", 0, &pRef));
    list->add(new PropertyEnum<TypeEnum>("hullType", 0, &hullType, TYPE_COUNT));
    list->add(new PropertyBool("bPigOnly", 0, &bPigOnly));
}

void Hull::local_construct(A99Object* owner) { pRef.set(owner); }
