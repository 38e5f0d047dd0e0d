/*
 * Walks trees of properties to write, prune or search them, and turns text into numbers and back
 * for the property kinds. Children sit in an intrusive linked list, and the serializing walks skip
 * nodes that are pending deletion or inactive. The scan helpers share one contract: an empty
 * result means the value was stored, while any other result is the reason for refusal and leaves
 * the output untouched.
 */
#include "Property.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(Property, QelBase)

void Property::netSerialize(Packet* packet) {
    // Returning here leaves out the whole subtree, because the children are reached only through
    // the loop below.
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
    // The successor is read before deleteMe, so the walk never relies on the links of a deleted
    // node.
    for (BasicLink* node = firstChild; node;) {
        BasicLink* following = node->next;
        if (!node->pendingDelete && (static_cast<Property*>(node)->flags & mask))
            node->deleteMe();
        node = following;
    }
    // This second pass skips what the first one marked, so it descends only into children that
    // stay.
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
    // For example, 2.5 prints as "2.500000000" and becomes "2.5", while 3 is stripped to "3." and
    // gets one zero back as "3.0".
    UString text = formatString("%.9lf", value);
    if (text.find('.') != UString::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.push_back('0');
    }
    return text;
}

namespace {

// The white space that "%d" and "%x" pass over before a number.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace

UString Property::string2value(const UString&) { return formatString("'%s' takes no typed value", name.c_str()); }

UString Property::quoted(const UString& text) {
    // The limit includes the dots: a text of 30 characters keeps its first 21 and ends up 24 long.
    const size_t longest = 24;
    return text.size() <= longest ? text : UString(text.substr(0, longest - 3) + "...");
}

UString Property::notA(const char* kind, const UString& text) const {
    return formatString("'%s' takes %s, not '%s'", name.c_str(), kind, quoted(text).c_str());
}

UString Property::scanWhole(const UString& text, int32_t least, int32_t most, int32_t* value) const {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const long long v = strtoll(start, &end, 10);
    if (end == start)
        return notA("a whole number", text);
    // The range is checked at long long width, before the cast to int32_t could change the value.
    if (errno == ERANGE || v < least || v > most) {
        // strtoll skipped these blanks but start still points at them; the loop stops at the
        // number because end lies beyond it.
        while (isBlank(*start))
            ++start;
        return Packet::outsideRange(name.c_str(), quoted(UString(start, static_cast<size_t>(end - start))), least,
                                    most);
    }
    *value = static_cast<int32_t>(v);
    return UString();
}

UString Property::scanNumber(const UString& text, double* value) const {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double v = strtod(start, &end);
    if (end == start)
        return notA("a number", text);
    // "nan" and "inf" as typed; a number that only overflowed is said as typed below.
    if (std::isnan(v) || (std::isinf(v) && errno != ERANGE))
        return Packet::notFinite(name.c_str(), v);
    // "1e39" fits a double but is infinite as a float, so it is refused here. Underflow also sets
    // ERANGE, yet passes as a tiny or zero value.
    if (!std::isfinite(static_cast<float>(v))) {
        while (isBlank(*start))
            ++start;
        return formatString("'%s' is %s, beyond what a level can hold", name.c_str(),
                            quoted(UString(start, static_cast<size_t>(end - start))).c_str());
    }
    *value = v;
    return UString();
}

UString Property::scanWord(const UString& text, uint32_t* value) const {
    // Blanks go first so that the sign test also catches " -1", which strtoull would accept and
    // negate into a huge unsigned value.
    const char* start = text.c_str();
    while (isBlank(*start))
        ++start;
    // A sign would wrap the word around: no level means a colour or a word so.
    if (*start == '-')
        return notA("a hexadecimal number", text);
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = strtoull(start, &end, 16);
    if (end == start)
        return notA("a hexadecimal number", text);
    // The value is tested, not the length, so leading zeros do no harm.
    if (errno == ERANGE || v > 0xFFFFFFFFull)
        return formatString("'%s' is %s, longer than 8 hexadecimal digits", name.c_str(), quoted(text).c_str());
    *value = static_cast<uint32_t>(v);
    return UString();
}
