#pragma once
// A pointer property bound to a weak reference; see PropertyReference.
#include "PropertyPointer.h"

class PropertyReferenceBase : public PropertyPointer {
    U3_DECLARE_CLASS()
public:
    using PropertyPointer::PropertyPointer;
};
