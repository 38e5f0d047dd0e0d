#pragma once
// One component of the editor's "editorCamera" ("x", "y" or "z"): a plain float in packets and
// files, but typed text that the level's view cannot be moved to is refused (the sheet's row says
// why on the console) and the component stays: what no number row takes, and a distance (z)
// outside the wheel's limits. It keeps the float property's class descriptor, so files, packets
// and the sheet treat it as a plain float.
//
// It is not PROP_FINITE: that would refuse a whole level file for a camera that is not finite,
// though the camera is only the editor's own view. A level reads it as it comes, and the editor
// brings it back onto the level (Editor::netPostReplicateGlobal).
#include "object/PropertyFloat.h"

class PropertyContainer;
class V3;

class PropertyEditorCamera : public PropertyFloat {
public:
    PropertyEditorCamera(const UString& name, float* component, float least, float most)
        : PropertyFloat(name, 0, component), least(least), most(most) {}
    UString string2value(const UString& text) override;

    // The group "editorCamera" of the camera's three components: x and y any finite position,
    // z a distance the wheel reaches.
    static PropertyContainer* group(V3* camera);

private:
    float least;
    float most;
};
