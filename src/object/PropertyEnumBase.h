#pragma once
// The base of the enumeration properties; see PropertyEnum.
#include "Property.h"

class PropertyEnumBase : public Property {
    U3_DECLARE_CLASS()
public:
    using Property::Property;
};
