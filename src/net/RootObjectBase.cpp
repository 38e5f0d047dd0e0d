/*
 * Ties the root object to the current role, whose id counter, random generator and object registry
 * it works on.
 */
#include "RootObjectBase.h"

#include "NetRole.h"
#include "engine/Log.h"
#include "object/PropertyInt.h"

U3_IMPLEMENT_CLASS_DESCRIPTOR(RootObjectBase, 0x04790976u, RuntimeClass::fixedIdName(0x04790976u).c_str(),
                              QelBase::classDescriptor(), U3_FACTORY(RootObjectBase, BasicLink))

void RootObjectBase::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    NetRole* role = NetRole::current();
    QEL_ASSERT(role!=NULL);
    // The property points into the role, not into this object, so it is usable only while that
    // role exists.
    list->add(new PropertyInt("THEROLE->nextObjectUID", PROP_UNSIGNED, &role->nextObjectUID));
}

void RootObjectBase::local_randomSeed(uint32_t seed) {
    if (NetRole* role = NetRole::current())
        role->random.seed(seed);
}

void RootObjectBase::local_destroyObject(QelBase* o) {
    if (!o)
        return;
    NetRole* role = NetRole::current();
    if (role) {
        role->unregisterObject(o);
        // Server tests root before calling its hooks, so the pointer must not outlive the object.
        if (role->root == o)
            role->root = nullptr;
    }
    delete o;
}
