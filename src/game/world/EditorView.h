#pragma once
// The level editor as the level's objects see it (the editor itself lives in a folder above the
// world): the object it edits, the switches by which objects draw their editor overlays, the
// position the selected object had when it was picked, and the resource browser it prepares for
// an object's resource field. The level controller owns it as its editor screen.
#include "engine/V3.h"
#include "scene/Context.h"

class RuntimeClass;

class EditorView : public Context {
public:
    // Makes the object (or none) the edited one.
    virtual void edit(QelBase* object) = 0;
    virtual QelBase* getEdited() const = 0;
    // Whether objects draw their collision hulls, every Bezier path (not only the edited one),
    // and their trigger areas, danger areas and sound ranges.
    virtual bool showsHulls() const = 0;
    virtual bool showsBezierPaths() const = 0;
    virtual bool showsTriggerAreas() const = 0;
    // Where the selected level object was when it was picked; the object writes it then and goes
    // back to it on request.
    virtual V3& rememberedPosition() = 0;
    // The resource browser, prepared for the resource field of the object and the class of its
    // resources; the caller pushes it on the screen stack.
    virtual Context* browse(QelBase* object, QelBase** field, RuntimeClass* resourceClass) = 0;
};
