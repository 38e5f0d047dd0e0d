#pragma once
// The level editor's chooser for one resource field of an edited level object. The editor
// keeps one and pushes it on the screen stack after browse has prepared it. Every registered
// resource of the wanted class is an entry (a child) in a grid sorted by name; the wheel zooms
// about the mouse, the middle button drags the view, typing narrows the grid to the names that
// contain the typed text, and a left click stores the resource under the mouse and closes.
#include "engine/UString.h"
#include "object/ReferenceBase.h"
#include "scene/Context.h"

class EditorResourceBrowserEntry;

class EditorResourceBrowser : public Context {
public:
    // The grid's margin from the view's edges, and the longest side a picture is drawn with.
    static constexpr float MARGIN = 20.0f;
    static constexpr float LARGEST_PICTURE = 40.0f;

    EditorResourceBrowser();
    ~EditorResourceBrowser() override;

    // Prepares the browser to set field of object to a resource of the class: the filter is
    // emptied and the zoom reset; the entries are rebuilt and the view centred only when the
    // class differs from the last one browsed.
    void browse(QelBase* object, QelBase** field, RuntimeClass* resourceClass);

    void tickContents(double time, double dt) override;
    void renderContents() override;

    UString filterText;
    QelBase* editedObject = nullptr;
    QelBase** targetField = nullptr;
    RuntimeClass* resourceClass = nullptr;

private:
    void rebuildEntries();
    void zoomAndDrag();
    void pickUnderMouse();
    void readTypedText();
    void applyFilter();

    // Watches the edited object, so that a click after it was destroyed stores nothing.
    Reference<QelBase> editedAlive{nullptr};
};
