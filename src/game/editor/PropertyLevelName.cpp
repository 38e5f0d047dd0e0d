/*
 * Checks typed text before the string property stores it, so a refused name leaves the old value
 * untouched.
 */
#include "game/editor/PropertyLevelName.h"

#include "game/editor/Editor.h"

UString PropertyLevelName::string2value(const UString& text) {
    if (!Editor::isValidLevelName(text))
        return formatString("'%s' takes 1 to 32 letters, digits, '_' or '-', not '%s'", name.c_str(),
                            quoted(text).c_str());
    return PropertyUString::string2value(text);
}
