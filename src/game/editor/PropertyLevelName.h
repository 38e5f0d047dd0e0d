#pragma once
// The editor's "levelName" property: a string property whose typed values must be usable as the
// name of the level's files (Editor::isValidLevelName); anything else is refused (the sheet's row
// says why on the console) and the name stays. It keeps the string property's class descriptor,
// so files, packets and the sheet treat it as a plain string.
#include "object/PropertyUString.h"

class PropertyLevelName : public PropertyUString {
public:
    PropertyLevelName(const UString& name, int flags, UString* value) : PropertyUString(name, flags, value) {}
    UString string2value(const UString& text) override;
};
