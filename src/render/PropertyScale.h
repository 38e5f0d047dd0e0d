#pragma once
// One component of a drawn object's scale ("x", "y" or "z" of "scale"): a plain float in packets
// and files, but typed text that would take away the object's inverse transform is refused while
// the object keeps that inverse or may come to keep it (Renderable::mayKeepInverse), since its
// next update would then stop the program. It keeps the float property's class descriptor, so
// files, packets and the sheet treat it as a plain float.
#include "object/PropertyFloat.h"

class Renderable;

class PropertyScale : public PropertyFloat {
public:
    PropertyScale(const UString& name, Renderable* owner, float* component)
        : PropertyFloat(name, 0, component), owner(owner) {}
    UString string2value(const UString& text) override;

private:
    Renderable* owner;
};
