/*
 * Parses a typed figure number and stores it only when a figure can be built from it; a fault
 * leaves the member untouched.
 */
#include "game/pig/PropertyFigure.h"

#include <cstdint>

#include "engine/UString.h"

UString PropertyFigure::string2value(const UString& text) {
    int32_t typed = 0;
    if (UString fault = scanWhole(text, INT32_MIN, INT32_MAX, &typed); !fault.empty())
        return fault;
    if (UString fault = PigVisuals::figureFault(formatString("'%s'", name.c_str()), typed); !fault.empty())
        return fault;
    *pValue = static_cast<PigVisuals::TypeEnum>(typed);
    return UString();
}
