#pragma once
// A pointer property bound to a weak reference; see PropertyReference.
#include "PropertyPointer.h"

class PropertyReferenceBase : public PropertyPointer {
    U3_DECLARE_CLASS()
public:
    using PropertyPointer::PropertyPointer;

protected:
    // A weak reference names its target without owning it: a copy of the owner copies the target
    // only when the copy holds it anyway (a vertex of the copied shape), and otherwise names the
    // same target as the source does.
    void serializeTarget(Packet* packet, QelBase*& object) override;
};
