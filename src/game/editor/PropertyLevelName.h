#pragma once
// The editor's "levelName" property: a string property whose typed values must be usable as the
// name of the level's files (Editor::isValidLevelName); anything else is refused with a console
// line and the name stays. It keeps the string property's class descriptor, so files, packets
// and the sheet treat it as a plain string.
#include "object/PropertyUString.h"

class PropertyLevelName : public PropertyUString {
public:
    PropertyLevelName(const UString& name, int flags, UString* value) : PropertyUString(name, flags, value) {}
    void string2value(const UString& text) override;
};
