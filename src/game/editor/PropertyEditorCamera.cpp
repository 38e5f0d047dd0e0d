/*
 * Checks a typed camera component by letting the float property parse it in place, then testing
 * the result against the component's limits and putting the old value back when it lies outside.
 */
#include "game/editor/PropertyEditorCamera.h"

#include <cfloat>

#include "engine/V3.h"
#include "game/editor/WheelZoom.h"
#include "object/PropertyContainer.h"

UString PropertyEditorCamera::string2value(const UString& text) {
    const float before = *pValue;
    if (UString fault = PropertyFloat::string2value(text); !fault.empty())
        return fault;
    const float typed = *pValue;
    // Written as a positive test so that NaN, which fails both comparisons, is refused too.
    if (typed >= least && typed <= most)
        return UString();
    *pValue = before;
    return formatString("'%s' is %s, outside %s to %s", name.c_str(), formatDecimal(typed).c_str(),
                        formatDecimal(least).c_str(), formatDecimal(most).c_str());
}

PropertyContainer* PropertyEditorCamera::group(V3* camera) {
    PropertyContainer* group = new PropertyContainer("editorCamera", 0);
    // These limits shut out only infinities and NaN.
    group->add(new PropertyEditorCamera("x", &camera->x, -FLT_MAX, FLT_MAX));
    group->add(new PropertyEditorCamera("y", &camera->y, -FLT_MAX, FLT_MAX));
    group->add(new PropertyEditorCamera("z", &camera->z, wheelzoom::FARTHEST, wheelzoom::NEAREST));
    return group;
}
