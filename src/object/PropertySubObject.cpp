/*
 * Serialises an embedded object in place; its netSerialize() takes and clears the two packet
 * fields set just before.
 */
#include "PropertySubObject.h"

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertySubObject, Property)

void PropertySubObject::netSerializeProperty(Packet* packet) {
    packet->childClass = childClass;
    packet->embeddingOwner = packet->propertiesOwner;
    pValue->netSerialize(packet);
}
