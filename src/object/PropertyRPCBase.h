#pragma once
// A property that offers a remote call aimed at its owner, with the call's arguments as its
// children; see PropertyRPC.
#include "PropertyContainer.h"

class RPC;

class PropertyRPCBase : public PropertyContainer {
    U3_DECLARE_CLASS()
public:
    using PropertyContainer::PropertyContainer;
    virtual RPC* getRPC() = 0;
};
