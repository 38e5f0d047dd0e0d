/*
 * The property and the packet are both given the address of value.
 */
#include "Int.h"

#include "Packet.h"
#include "PropertyInt.h"

void Int::addPropertyTo(QelBase* list, const UString& name) { list->add(new PropertyInt(name, 0, &value)); }
void Int::netSerialize(Packet* packet) { packet->doInt(&value); }
