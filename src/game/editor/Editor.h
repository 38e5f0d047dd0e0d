#pragma once
// The level editor screen that every level owns. While the level's role runs in edit mode it
// moves and zooms the level camera with the mouse, shows a property sheet for one edited object
// (a row of widgets per reflected property), lists every placeable class with its constructor
// so new objects can be made at the mouse, and carries the switches by which level objects draw
// their editor overlays (hulls, paths, areas).
#include <vector>

#include "engine/UString.h"
#include "engine/V3.h"
#include "game/world/EditorView.h"
#include "object/ReferenceBase.h"

class EditorObject;
class EditorResourceBrowser;
class GameController;
class GUIProperty;
class Property;

class Editor : public EditorView {
    U3_DECLARE_CLASS()
public:
    Editor();
    ~Editor() override;

    bool onEvent(Event* event) override;
    bool onBubbleEvent(Event* event) override;
    void netPostReplicate() override;
    // Once the whole level is read: a camera that is not on it is brought onto it (below).
    void netPostReplicateGlobal() override;
    void addPropertiesTo(QelBase* list) override;
    void tickContents(double time, double dt) override;
    // In edit mode the level objects that have no proxy first, in the level's view, under the
    // sheet; then the sheet, and over the level its grid and marks.
    void renderContents() override;
    // The sheet's rows, then in edit mode the level objects that have no proxy, as they are
    // drawn: over the level.
    QelBase* pickObject(int* skip) override;

    // Makes the object (or none) the edited one and builds its sheet; editing the object that is
    // already edited changes nothing.
    void edit(QelBase* object) override;
    QelBase* getEdited() const override { return edited.get(); }
    bool showsHulls() const override { return bShowHulls; }
    bool showsBezierPaths() const override { return bShowBezierPaths; }
    bool showsTriggerAreas() const override { return bShowTriggerAreas; }
    V3& rememberedPosition() override { return pickPosition; }
    // The resource browser, prepared for the field.
    Context* browse(QelBase* object, QelBase** field, RuntimeClass* resourceClass) override;
    // The widget for one property and, for groups, its children's widgets; the caller adds it.
    GUIProperty* makeGUI(Property* property);
    // Replaces the sheet with the list of every placeable class and its constructor.
    void local_showClassConstructors();
    // Lays the sheet out again at sheetPosition.
    void relayout();
    // What is typed into a row's open edit box goes to the row as a click elsewhere sends it:
    // taken, or refused with its reason on the console. Saving and playing do this first, so
    // that a value typed without Return is in what is saved and played.
    void commitOpenEdit();

    // Whether a level name may name the level's files: 1 to 32 letters, digits, '_' or '-'.
    static bool isValidLevelName(const UString& name);

    // The name of the level file being edited; the level's files are named after it.
    UString levelName = UString("none");
    // The switches by which level objects draw their collision hulls, Bezier paths and areas.
    bool bShowHulls = true;
    bool bShowBezierPaths = true;
    bool bShowTriggerAreas = true;
    EditorResourceBrowser* resourceBrowser = nullptr;
    // Where the level object being dragged was when it was selected.
    V3 pickPosition = V3(0.0f, 0.0f, 0.0f);
    Reference<QelBase> edited{this};
    // The property tree of the edited object (or the class list), and the widgets built from it;
    // the widgets point into the tree, so both go together.
    QelBase* propertyRoot = nullptr;
    QelBase* sheetRoot = nullptr;
    // Where a new sheet is placed (the middle of its first row's top edge), and where it is now.
    V3 sheetHome = V3(0.0f, 0.0f, 0.0f);
    V3 sheetPosition = V3(0.0f, 0.0f, 0.0f);
    // The level camera's position and distance while editing (z < 0).
    V3 editorCamera = V3(0.0f, 0.0f, 0.0f);

    // The level objects in their level lists that have no proxy, in the order of the lists:
    // objects a level file holds as their class makes them, before their construct call. No
    // proxy draws them and play leaves them out, so the editor draws and picks them, by their
    // icon with their label, where the designer can find, copy and delete them.
    static std::vector<EditorObject*> objectsWithoutProxy(GameController* level);

private:
    // In edit mode the level's camera jumps to editorCamera, unless it stands there.
    void showEditorCamera();
    // Whether editorCamera is a view the level can be shown in: finite, at a distance the wheel
    // reaches.
    bool cameraIsUsable() const;
    // A camera read from a level that is not usable is brought onto the level: a distance
    // outside the wheel's limits to the nearer limit (one that is no number to where a new
    // level's view starts), and a position that is not finite to the pig, or to where a new
    // level's view starts when the level has none.
    void bringCameraOntoLevel();
    // Takes the rows and their properties out of the sheet; they go on the next frame.
    void clearSheet();
    // A value taken may change which of the object's rows the designer types into (a platform
    // given a path orientation takes its turn from the path, a super apple has its own size):
    // the shown rows take the object's rule anew, without a new sheet.
    void refreshReadOnlyRows(QelBase* object);
    // Draws objectsWithoutProxy as the level's screen draws its objects.
    static void drawObjectsWithoutProxy(GameController* level);

    // Replaced rows and property trees, deleted on the next frame.
    QelBase* retired = nullptr;
    bool bDestroying = false;
};
