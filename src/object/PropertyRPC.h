#pragma once
// An embedded remote call R aimed at its owner, an object of class C. Serialising the property
// serialises the call's arguments; the level editor runs the call on request.
#include "PropertyRPCBase.h"

template <class R, class C>
class PropertyRPC : public PropertyRPCBase {
public:
    PropertyRPC(const UString& name, int flags, C* owner) : PropertyRPCBase(name, flags) {
        rpc.target = owner;
        rpc.addPropertiesTo(this);
    }
    RPC* getRPC() override { return &rpc; }

    R rpc;
};
