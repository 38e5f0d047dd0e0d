#pragma once
// A named, flagged descriptor bound to one member of an object: it writes the member to a packet
// and reads it back, and turns it into text and back. A class lists its properties in
// addPropertiesTo, base class first; that order is the order of its values in every packet and
// file. Property lists are built when needed and deleted after use.
#include "QelBase.h"
#include "engine/UString.h"

class Packet;

enum PropertyFlags {
    PROP_NOTNET = 0x1, // never in a property list's output; as an object skipped in network packets
    PROP_NOTMEMORY = 0x2, // never in a property list's output; as an object skipped in memory packets
    PROP_FAST = 0x4, // floats and doubles travel as 16-bit floats
    PROP_NOEDIT = 0x8, // the editor shows the value but does not let it change
    PROP_CONSTRUCTOR = 0x10, // the remote call that constructs an object of the class
    PROP_RESOURCE = 0x20, // a pointer travels as the resource's name
    PROP_UNSIGNED = 0x40, // an int travels as an unsigned variable-length integer
    PROP_RAWPOINTER = 0x100, // in memory packets a pointer travels as the raw pointer
    // A float or double that must be a finite number: one that is not (from a packet, which
    // fails, or from text, which is ignored) would hang or stop the program where it is used.
    PROP_FINITE = 0x200,
};

class Property : public QelBase {
    U3_DECLARE_CLASS()
public:
    Property(const UString& name, int flags) : flags(flags), name(name) {}

    virtual void netSerializeProperty(Packet* packet) {}
    virtual UString value2string() { return UString(); }
    virtual void string2value(const UString& text) {}

    // As an object a property writes nothing of its own, only its live children.
    void netSerialize(Packet* packet) override;

    // Deletes the children flagged with a bit of mask, then does the same below the others.
    void removeFlaggedProperties(int mask);
    // The first constructor property, searching the children last to first, each child's own
    // subtree before the child, this property last.
    Property* findConstructor();

    // "%.9lf" without trailing zeros, keeping one digit after the point.
    static UString formatDecimal(double value);

    int flags;
    UString name;

protected:
    // The property-list rule: live children in order, those flagged PROP_NOTNET or
    // PROP_NOTMEMORY left out, whatever the packet.
    void serializeChildren(Packet* packet);
};
