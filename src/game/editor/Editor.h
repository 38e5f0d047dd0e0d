#pragma once
// The level editor screen that every level owns. Its sheet, tools and switches are not here
// yet: a level holds it, and the level counts as being edited while its role's editing flag is
// set and it has an editor. It knows the object it edits, where the selected level object was
// when it was selected, and keeps the resource browser.
#include "engine/V3.h"
#include "object/ReferenceBase.h"
#include "scene/Context.h"

class EditorResourceBrowser;

class Editor : public Context {
    U3_DECLARE_CLASS()
public:
    Editor();
    ~Editor() override;

    void addPropertiesTo(QelBase* list) override;

    // Makes the object (or none) the edited one.
    void edit(QelBase* object);
    QelBase* getEdited() const { return pEdited.get(); }

    Reference<QelBase> pEdited{this};
    // Where the selected level object was when it was selected.
    V3 rememberedPosition = V3(0.0f, 0.0f, 0.0f);
    bool bShowTriggerAreas = false;
    // Draws every hull's outline, not only the edited one.
    bool bShowHulls = false;
    EditorResourceBrowser* resourceBrowser = nullptr;
};
