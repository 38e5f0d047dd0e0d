#include "game/editor/Editor.h"

#include "game/editor/EditorResourceBrowser.h"
#include "object/PropertyBool.h"

U3_IMPLEMENT_CLASS_ID(Editor, 0xa84115c7u, Context, BasicLink)

Editor::Editor() : resourceBrowser(new EditorResourceBrowser()) {}

Editor::~Editor() {
    pEdited.set(nullptr);
    // The screen stack never deletes the browser; take it off the stack if it is still there.
    if (resourceBrowser && resourceBrowser->parent)
        resourceBrowser->parentObject()->remove(resourceBrowser);
    delete resourceBrowser;
}

void Editor::addPropertiesTo(QelBase* list) {
    Context::addPropertiesTo(list);
    list->add(new PropertyBool("bShowTriggerAreas", 0, &bShowTriggerAreas));
}

void Editor::edit(QelBase* object) { pEdited.set(object); }
