#pragma once
// A hull's "bEvenlySpaced": a plain switch in packets and files, which the designer may set only
// where the level's reader accepts it (LevelCheck::groundHullFault): on a ground's hull whose
// segments lie one between each two of its samples. Any other hull so marked would be indexed
// as ground by every collision, which stops the program. It keeps the switch property's class
// descriptor, so files, packets and the sheet treat it as a plain switch.
#include "object/PropertyBool.h"

class Hull;

class PropertyGroundHull : public PropertyBool {
public:
    PropertyGroundHull(const UString& name, Hull* hull, bool* member) : PropertyBool(name, 0, member), hull(hull) {}
    UString refusal(bool value) const override;

private:
    Hull* hull;
};
