/*
 * Adds pObject to the property list after the base class's own properties.
 */
#include "QelBasePointer.h"

#include "object/PropertyPointer.h"

U3_IMPLEMENT_CLASS(QelBasePointer, QelBase, BasicLink)

void QelBasePointer::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(new PropertyPointer("pObject", 0, &pObject, QelBase::classDescriptor()));
}
