#include "render/PropertyScale.h"

#include "render/Renderable.h"

UString PropertyScale::string2value(const UString& text) {
    // An object that has no inverse already (a level may hold one scaled to nothing) keeps none
    // either way; only one that has it could lose it.
    const bool had = owner->mayKeepInverse() && owner->hasInverse();
    const float before = *pValue;
    UString fault = PropertyFloat::string2value(text);
    if (!fault.empty() || !had || owner->hasInverse())
        return fault;
    const UString typed = formatDecimal(*pValue);
    *pValue = before;
    return formatString("'scale.%s' of %s would leave the '%s' without an inverse transform", name.c_str(),
                        typed.c_str(), owner->getRuntimeClass()->typeName.c_str());
}
