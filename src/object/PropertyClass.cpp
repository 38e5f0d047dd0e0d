#include "PropertyClass.h"

#include "engine/Log.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyClass, PropertyContainer)

PropertyClass::PropertyClass(const UString& name, int flags, RuntimeClass* c)
    : PropertyContainer(name, flags), pInstance(QelBase::createObject(c)) {
    QEL_ASSERT(pInstance!=NULL);
    PropertyContainer* list = pInstance->getProperties();
    Property* constructor = list->findConstructor();
    if (!constructor) {
        delete list;
        QEL_ASSERT(constructor!=NULL);
    }
    constructor->parentObject()->remove(constructor);
    add(constructor);
    delete list;
}

PropertyClass::~PropertyClass() {
    deleteAllChildren();
    // The level editor hands a placed instance over to the level and forgets it.
    if (pInstance)
        pInstance->deleteMe();
}
