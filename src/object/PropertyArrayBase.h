#pragma once
// The base of the array properties; see PropertyArray.
#include "Property.h"

class PropertyArrayBase : public Property {
    U3_DECLARE_CLASS()
public:
    using Property::Property;
    // Whether the owner has its array already; reading refuses then.
    virtual bool holdsData() const { return false; }
};
