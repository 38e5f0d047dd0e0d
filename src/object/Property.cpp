#include "Property.h"

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(Property, QelBase)

void Property::netSerialize(Packet* packet) {
    if ((flags & PROP_NOTNET) && (packet->type & PACKET_NETWORK))
        return;
    if ((flags & PROP_NOTMEMORY) && (packet->type & PACKET_MEMORY))
        return;
    for (BasicLink* node = firstChild; node; node = node->next)
        if (!node->pendingDelete && !node->inactive)
            static_cast<QelBase*>(node)->netSerialize(packet);
}

void Property::serializeChildren(Packet* packet) {
    for (BasicLink* node = firstChild; node; node = node->next) {
        if (node->pendingDelete || node->inactive)
            continue;
        Property* child = static_cast<Property*>(node);
        if (child->flags & (PROP_NOTNET | PROP_NOTMEMORY))
            continue;
        child->netSerializeProperty(packet);
    }
}

void Property::removeFlaggedProperties(int mask) {
    for (BasicLink* node = firstChild; node;) {
        BasicLink* following = node->next;
        if (!node->pendingDelete && (static_cast<Property*>(node)->flags & mask))
            node->deleteMe();
        node = following;
    }
    for (BasicLink* node = firstChild; node; node = node->next)
        if (!node->pendingDelete)
            static_cast<Property*>(node)->removeFlaggedProperties(mask);
}

Property* Property::findConstructor() {
    for (BasicLink* node = lastChild; node; node = node->prev)
        if (Property* found = static_cast<Property*>(node)->findConstructor())
            return found;
    return (flags & PROP_CONSTRUCTOR) ? this : nullptr;
}

UString Property::formatDecimal(double value) {
    UString text = formatString("%.9lf", value);
    if (text.find('.') != UString::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.push_back('0');
    }
    return text;
}
