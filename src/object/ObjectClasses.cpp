/*
 * Passes the descriptors of the link, base and property classes to the registry in one call, then
 * has QelBase list the memory files. A new class of this library with a descriptor of its own
 * belongs in the same list: Packet::doClassID looks up the classes it reads in this registry and
 * fails the packet when it finds none.
 */
#include "object/ObjectClasses.h"

#include "object/BasicLink.h"
#include "object/Property.h"
#include "object/PropertyArrayBase.h"
#include "object/PropertyBool.h"
#include "object/PropertyClass.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDWORD.h"
#include "object/PropertyDouble.h"
#include "object/PropertyEnumBase.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPCBase.h"
#include "object/PropertyReferenceBase.h"
#include "object/PropertySecureInt.h"
#include "object/PropertySubObject.h"
#include "object/PropertyUColor.h"
#include "object/PropertyUString.h"
#include "object/QelBase.h"
#include "object/RuntimeClass.h"
#include "object/RuntimeClassManager.h"

void registerObjectClasses() {
    // Packets without PACKET_DEBUG carry a class as its position in the sorted registry, so a
    // writer and a reader that register different sets can disagree on it.
    RuntimeClassManager::getInstance()->registerClasses(
        {BasicLink::classDescriptor(), QelBase::classDescriptor(), Property::classDescriptor(),
         PropertyArrayBase::classDescriptor(), PropertyBool::classDescriptor(), PropertyClass::classDescriptor(),
         PropertyContainer::classDescriptor(), PropertyDWORD::classDescriptor(), PropertyDouble::classDescriptor(),
         PropertyEnumBase::classDescriptor(), PropertyFloat::classDescriptor(), PropertyInt::classDescriptor(),
         PropertyPointer::classDescriptor(), PropertyRPCBase::classDescriptor(),
         PropertyReferenceBase::classDescriptor(), PropertySecureInt::classDescriptor(),
         PropertySubObject::classDescriptor(), PropertyUColor::classDescriptor(), PropertyUString::classDescriptor()});
    QelBase::listMemoryFiles();
}
