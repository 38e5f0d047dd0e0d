#include "game/editor/Editor.h"

#include "engine/DisplayInfo.h"
#include "game/editor/EditorResourceBrowser.h"
#include "object/PropertyBool.h"
#include "object/PropertyUString.h"

U3_IMPLEMENT_CLASS_ID(Editor, 0xa84115c7u, Context, BasicLink)

Editor::Editor() : resourceBrowser(new EditorResourceBrowser()) {
    const DisplayInfo display = getDisplayInfo();
    const int halfWidth = static_cast<int>(display.fovWidth) / 2;
    const int halfHeight = static_cast<int>(display.fovHeight) / 2;
    sheetHome = V3(static_cast<float>(halfWidth - 100), static_cast<float>(halfHeight - 10), 0.0f);
    editorCamera = V3(0.0f, 0.0f, static_cast<float>(-halfWidth));
    propertyRoot = new QelBase();
    add(propertyRoot);
    sheetRoot = new QelBase();
    add(sheetRoot);
}

Editor::~Editor() {
    edited.set(nullptr);
    // The screen stack never deletes the browser; take it off the stack if it is still there.
    if (resourceBrowser && resourceBrowser->parent)
        resourceBrowser->parentObject()->remove(resourceBrowser);
    delete resourceBrowser;
}

bool Editor::isValidLevelName(const UString& name) {
    if (name.empty() || name.size() > 32)
        return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-')
            return false;
    }
    return true;
}

bool Editor::onEvent(Event* event) { return Context::onEvent(event); }

bool Editor::onBubbleEvent(Event* event) { return Context::onBubbleEvent(event); }

void Editor::netPostReplicate() {}

void Editor::addPropertiesTo(QelBase* list) {
    Context::addPropertiesTo(list);
    list->add(new PropertyBool("bShowTriggerAreas", 0, &bShowTriggerAreas));
    list->add(new PropertyUString("levelName", 0, &levelName));
}

void Editor::tickContents(double time, double dt) { Context::tickContents(time, dt); }

void Editor::renderContents() { Context::renderContents(); }

void Editor::edit(QelBase* object) { edited.set(object); }

GUIProperty* Editor::makeGUI(Property*) { return nullptr; }

void Editor::local_showClassConstructors() {}

void Editor::relayout() {}
