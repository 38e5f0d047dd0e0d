#pragma once
// A named, flagged descriptor bound to one member of an object: it writes the member to a packet
// and reads it back, and turns it into text and back. A class lists its properties in
// addPropertiesTo, base class first; that order is the order of its values in every packet and
// file. Property lists are built when needed and deleted after use.
#include <cstdint>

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
    // A float or double that must be a finite number also as a packet carries it: one that is
    // not fails the packet, since it would hang or stop the program where it is used. Typed text
    // that is no finite number is refused by every number row (Property::scanNumber).
    PROP_FINITE = 0x200,
    // A pointer to the object that names this one back (a hull and its owner, a level object and
    // the proxy that draws it): the game sets both halves together, and the editor follows it but
    // never sets it, since a half not named back would make the level unreadable.
    PROP_PAIRED = 0x400,
    // A pointer whose owner cannot do without its target: one the game uses without a second
    // look (a level's screens, lists and editor), or one whose owner goes with its target (a
    // grass strip with its ground). Packets carry it as any pointer, and the owner still goes
    // when its target is destroyed, but the designer never empties it.
    PROP_REQUIRED = 0x800,
};

class Property : public QelBase {
    U3_DECLARE_CLASS()
public:
    Property(const UString& name, int flags) : flags(flags), name(name) {}

    virtual void netSerializeProperty(Packet* packet) {}
    virtual UString value2string() { return UString(); }
    // Sets the member from text. A text the member cannot take (no value, or one a level could
    // not carry or read back) leaves it as it was; the result then says why ("'name' is ...",
    // naming the property), and is empty when the member took the text. A kind without a
    // parser takes no text.
    virtual UString string2value(const UString& text);

    // As an object a property writes nothing of its own, only its live children.
    void netSerialize(Packet* packet) override;

    // Deletes the children flagged with a bit of mask, then does the same below the others.
    void removeFlaggedProperties(int mask);
    // The first constructor property, searching the children last to first, each child's own
    // subtree before the child, this property last.
    Property* findConstructor();

    // "%.9lf" without trailing zeros, keeping one digit after the point.
    static UString formatDecimal(double value);
    // A typed text as a reason quotes it: cut short when it is long.
    static UString quoted(const UString& text);

    int flags;
    UString name;

protected:
    // The property-list rule: live children in order, those flagged PROP_NOTNET or
    // PROP_NOTMEMORY left out, whatever the packet.
    void serializeChildren(Packet* packet);

    // Reads a whole number as "%d" does (blanks, a sign and decimal digits; what follows them is
    // passed over) into value when it lies in least to most; otherwise value stays and the
    // result says why, as string2value's does.
    UString scanWhole(const UString& text, int32_t least, int32_t most, int32_t* value) const;
    // The same for a word of up to 32 bits in hexadecimal, as "%x" reads it.
    UString scanWord(const UString& text, uint32_t* value) const;
    // The same for a number as "%lf" reads it, the one rule of every number row: value takes it
    // only when a level can carry it, that is when it is finite as the 4-byte float that files
    // and packets hold it in. Text that is no number, "nan", "inf", and a number too large for
    // that float (forty nines) are refused. The 16-bit form of PROP_FAST holds every such float
    // finitely (it clamps large magnitudes), so it asks for nothing more.
    UString scanNumber(const UString& text, double* value) const;
    // Why a text that does not start with a value of the kind ("a number") is not taken.
    UString notA(const char* kind, const UString& text) const;
};
