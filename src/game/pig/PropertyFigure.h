#pragma once
// The figure a pig or piglet is drawn as ("type"): an enumeration in packets and files, which
// keep whatever type they bring, as a level has always held it. Typed into the sheet it takes
// only a type that builds a figure (PigVisuals::buildsFigure), so that what the editor draws is
// what plays; it keeps the enumeration's class descriptor, so files, packets and the sheet treat
// it as a plain enumeration.
#include "game/pig/PigVisuals.h"
#include "object/PropertyEnum.h"

class PropertyFigure : public PropertyEnum<PigVisuals::TypeEnum> {
public:
    PropertyFigure(const UString& name, PigVisuals::TypeEnum* member)
        : PropertyEnum(name, 0, member, PigVisuals::TYPE_COUNT) {}
    UString string2value(const UString& text) override;
};
