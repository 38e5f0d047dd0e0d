/*
 * Sends a weak reference's target through doReference() where a plain pointer uses doPointer2().
 */
#include "PropertyReferenceBase.h"

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyReferenceBase, PropertyPointer)

void PropertyReferenceBase::serializeTarget(Packet* packet, QelBase*& object) { packet->doReference(object); }
