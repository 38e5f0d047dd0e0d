#pragma once
// The level editor's chooser for one resource field of an edited level object. The editor
// keeps one and pushes it on the screen stack after browse has prepared it.
#include "engine/UString.h"
#include "scene/Context.h"

class EditorResourceBrowser : public Context {
public:
    EditorResourceBrowser();
    ~EditorResourceBrowser() override;

    // Prepares the browser to set field of object to a resource of the class.
    void browse(QelBase* object, QelBase** field, RuntimeClass* resourceClass);

    UString filterText;
    QelBase* editedObject = nullptr;
    QelBase** targetField = nullptr;
    RuntimeClass* resourceClass = nullptr;
};
