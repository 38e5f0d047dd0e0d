/*
 * The property and the packet both work on value itself, through its address.
 */
#include "FloatFast.h"

#include "Packet.h"
#include "PropertyFloat.h"

void FloatFast::addPropertyTo(QelBase* list, const UString& name) {
    list->add(new PropertyFloat(name, PROP_FAST, &value));
}
void FloatFast::netSerialize(Packet* packet) { packet->doFloat16(&value); }
