/*
 * Runs the level editor's screen: a property sheet for one edited object, the level camera under
 * the mouse, and the drawing and picking of objects without a proxy. edit() asks the object for
 * its property tree, strips the hidden entries and has makeGUI build a parallel tree of rows. A
 * changed value bubbles up to onBubbleEvent, which tells the object, renews the read-only marks
 * and lays the sheet out again. Camera moves are written to editorCamera as well as to the level's
 * camera, so the two stay in step. Replaced sheets are kept until the next tickContents.
 */
#include "game/editor/Editor.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "app/ControlKeys.h"
#include "engine/DisplayInfo.h"
#include "engine/KeyNumbers.h"
#include "engine/Matrix.h"
#include "engine/Platform.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/TimeKeeper.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/editor/EditorResourceBrowser.h"
#include "game/editor/GUIProperty.h"
#include "game/editor/GUIPropertyBool.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/GUIPropertyContainer.h"
#include "game/editor/GUIPropertyEditable.h"
#include "game/editor/GUIPropertyPointer.h"
#include "game/editor/GUIPropertyRPC.h"
#include "game/editor/GUIPropertySubObject.h"
#include "game/editor/PropertyEditorCamera.h"
#include "game/editor/PropertyLevelName.h"
#include "game/editor/RPC_Editor_showClassConstructors.h"
#include "game/editor/WheelZoom.h"
#include "game/world/A99Object.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "object/Event.h"
#include "object/LiveChildren.h"
#include "object/PropertyBool.h"
#include "object/PropertyClass.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDWORD.h"
#include "object/PropertyDouble.h"
#include "object/PropertyEnumBase.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPC.h"
#include "object/PropertyReferenceBase.h"
#include "object/PropertySecureInt.h"
#include "object/PropertySubObject.h"
#include "object/PropertyUColor.h"
#include "object/PropertyUString.h"
#include "object/RuntimeClassManager.h"
#include "qel/Console.h"
#include "render/Renderable.h"
#include "render/VertexBuffer.h"
#include "scene/Camera.h"
#include "scene/EventManager.h"
#include "scene/SceneGraphics.h"

U3_IMPLEMENT_CLASS_ID(Editor, 0xa84115c7u, Context, BasicLink)

namespace {

// Properties never shown in a sheet: those not to be edited by hand and constructor calls
// (which appear only in the class list).
constexpr int HIDDEN_PROPERTIES = 0x80 | PROP_CONSTRUCTOR;
// The sheet's width.
constexpr int SHEET_WIDTH = 150;

// Null stands both for no controller and for a level that is not in edit mode, so callers need
// only one test.
GameController* editingController() {
    GameController* GC = GameController::current();
    return GC && GC->isEditMode() ? GC : nullptr;
}

Console* console() { return qel ? qel->console : nullptr; }

// The distance a new level's view starts at: half the display's width.
float startingDistance() { return -static_cast<float>(static_cast<int>(getDisplayInfo().fovWidth) / 2); }

// A new sheet and property tree replace the old ones at once, but the old rows may be the very
// ones whose key started the replacement and whose event is still on its way up through them:
// they are taken out of the sheet now and deleted on the editor's next frame.
void retireChildren(QelBase* from, QelBase* retired) {
    // remove() takes the node off this list, so firstChild is read afresh each round; stepping on
    // through next would follow the link of a node that has already changed lists.
    while (BasicLink* node = from->firstChild) {
        QelBase* child = static_cast<QelBase*>(node);
        from->remove(child);
        retired->add(child);
    }
}

} // namespace

Editor::Editor() {
    const DisplayInfo display = getDisplayInfo();
    const int halfWidth = static_cast<int>(display.fovWidth) / 2;
    const int halfHeight = static_cast<int>(display.fovHeight) / 2;
    // With a display of 800 by 600 this is (300, 290): a sheet 150 wide, centred there, spans 225
    // to 375 and leaves 25 units to the right edge at 400.
    sheetHome = V3(static_cast<float>(halfWidth - 100), static_cast<float>(halfHeight - 10), 0.0f);
    editorCamera = V3(0.0f, 0.0f, startingDistance());
    propertyRoot = new QelBase();
    add(propertyRoot);
    sheetRoot = new QelBase();
    add(sheetRoot);
    // Unlike the two roots, this holder and the browser are not added to the editor, so the
    // destructor has to delete them itself.
    retired = new QelBase();
    resourceBrowser = new EditorResourceBrowser();
}

Editor::~Editor() {
    // Clearing the reference reports back to onEvent, which must not rebuild anything now.
    bDestroying = true;
    edited.set(nullptr);
    // The screen stack never deletes the browser; take it off the stack if it is still there.
    if (resourceBrowser && resourceBrowser->parent)
        resourceBrowser->parentObject()->remove(resourceBrowser);
    delete resourceBrowser;
    // Rows first: they refer to the properties.
    sheetRoot->deleteChildren();
    delete retired;
}

bool Editor::isValidLevelName(const UString& name) {
    if (name.empty() || name.size() > 32)
        return false;
    // Dots, slashes and spaces are refused along with the rest, so a name can bring neither a
    // directory nor an extension of its own: "pig-2" passes, "a/b" and "a.b" do not.
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-')
            return false;
    }
    return true;
}

void Editor::addPropertiesTo(QelBase* list) {
    Context::addPropertiesTo(list);
    // The entries are given the addresses of this editor's own members, so a tree built here must
    // not be used after the editor is gone.
    list->add(new PropertyBool("bShowHulls", 0, &bShowHulls));
    list->add(new PropertyBool("bShowBezierPaths", 0, &bShowBezierPaths));
    list->add(new PropertyBool("bShowTriggerAreas", 0, &bShowTriggerAreas));
    list->add(PropertyEditorCamera::group(&editorCamera));
    list->add(new PropertyLevelName("levelName", 0, &levelName));
    list->add(new PropertyRPC<RPC_Editor_showClassConstructors, Editor>("showClassConstructors", 0, this));
}

// Rows and properties have to leave together: rows left behind would point into a tree that is
// deleted on the next frame.
void Editor::clearSheet() {
    retireChildren(sheetRoot, retired);
    retireChildren(propertyRoot, retired);
}

// There is one browser for the editor's whole life, so a second call turns the same screen to the
// new field.
Context* Editor::browse(QelBase* object, QelBase** field, RuntimeClass* resourceClass) {
    resourceBrowser->browse(object, field, resourceClass);
    return resourceBrowser;
}

void Editor::edit(QelBase* object) {
    // The null test matters: with nothing edited, edit(nullptr) must still go on, because the
    // sheet may be showing the class list, which belongs to no edited object and has to be
    // cleared.
    if (object && edited.get() == object)
        return;
    clearSheet();
    edited.set(object);
    if (!object || bDestroying)
        return;

    const double t0 = TimeKeeper::currentGameTime();
    PropertyContainer* tree = object->getProperties();
    const double t1 = TimeKeeper::currentGameTime();
    // Stripped before makeGUI runs, so no row is ever built for a hidden property and left
    // pointing at a deleted one.
    tree->removeFlaggedProperties(HIDDEN_PROPERTIES);
    propertyRoot->add(tree);
    const double t2 = TimeKeeper::currentGameTime();
    GUIProperty* sheet = makeGUI(tree);
    sheetRoot->add(sheet);
    const double t3 = TimeKeeper::currentGameTime();
    // A new sheet opens at home even if the last one was dragged away. layout() gets a copy, so
    // sheetPosition keeps the sheet's origin whatever happens to the argument.
    sheetPosition = sheetHome;
    V3 at = sheetHome;
    sheet->layout(at, SHEET_WIDTH);
    const double t4 = TimeKeeper::currentGameTime();

    if (Console* c = console()) {
        // Each figure is the gap between two neighbouring readings, so the second also covers
        // adding the tree to propertyRoot, the third adding the rows to sheetRoot, and the last is
        // the layout alone.
        c->print("getProperties(): %.1lf ms", (t1 - t0) * 1000.0);
        c->print("removeFlaggedProperties(): %.1lf ms", (t2 - t1) * 1000.0);
        c->print("makeGUI(): %.1lf ms", (t3 - t2) * 1000.0);
        c->print("refresheditedprops(): %.1lf ms", (t4 - t3) * 1000.0);
        c->print("Now editing %s (%s)", QelBase::identity(object).c_str(), object->getRuntimeClass()->name.c_str());
    }
}

GUIProperty* Editor::makeGUI(Property* property) {
    // The row follows the exact class of the property: a subclass of a group, for instance,
    // may hold something other than rows.
    const RuntimeClass* c = property->getRuntimeClass();
    GUIProperty* row = nullptr;
    bool group = false;
    if (c == PropertyContainer::classDescriptor()) {
        row = new GUIPropertyContainer(property);
        group = true;
    } else if (c == PropertyRPCBase::classDescriptor()) {
        row = new GUIPropertyRPC(property);
        group = true;
    } else if (c == PropertyClass::classDescriptor()) {
        row = new GUIPropertyClass(property);
        group = true;
    } else if (c == PropertyBool::classDescriptor()) {
        row = new GUIPropertyBool(property);
    } else if (c == PropertySubObject::classDescriptor()) {
        row = new GUIPropertySubObject(property);
    } else if (c == PropertyPointer::classDescriptor() || c == PropertyReferenceBase::classDescriptor()) {
        row = new GUIPropertyPointer(property);
    } else if (c == PropertyInt::classDescriptor() || c == PropertyFloat::classDescriptor() ||
               c == PropertyDouble::classDescriptor() || c == PropertyUString::classDescriptor() ||
               c == PropertyDWORD::classDescriptor() || c == PropertyUColor::classDescriptor() ||
               c == PropertyEnumBase::classDescriptor() || c == PropertySecureInt::classDescriptor()) {
        row = new GUIPropertyEditable(property);
    } else {
        // Any class not named above lands here and still gets a row, so a new kind of property
        // shows up in the sheet before it has a widget of its own.
        row = new GUIProperty(property);
    }
    // Only group rows take in their children; child properties of other rows get no widget. A
    // container holding a bool and a second container with two ints gives five rows, nested as the
    // properties are.
    if (group) {
        for (Property* child : liveChildren<Property>(property))
            row->add(makeGUI(child));
    }
    return row;
}

void Editor::local_showClassConstructors() {
    // Clears the old sheet and leaves nothing edited, so a value change reported from the class
    // list sends no EVENT_EDITED to the object edited before.
    edit(nullptr);
    PropertyContainer* classes = new PropertyContainer("CLASSES", 0);
    propertyRoot->add(classes);
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    for (RuntimeClass* c = registry->head; c; c = c->next) {
        // A class that cannot be made (an abstract base) has nothing to place.
        if (!c->isKindOf(EditorObject::classDescriptor()) || !c->factory)
            continue;
        // Listed by the names the designer knows the classes by.
        if (Console* out = console())
            out->print("%d: %s", c->index, c->typeName.c_str());
        PropertyClass* entry = new PropertyClass(c->typeName, 0, c);
        // Sorted by name: before the first entry whose name is greater.
        BasicLink* before = nullptr;
        for (BasicLink* node = classes->firstChild; node; node = node->next) {
            // strcmp compares bytes, so capitals sort before small letters, and the strict test
            // puts an equal name after the one already listed. With Ant and Cat in the list, Bat
            // stops at Cat and goes before it; Dog finds no greater name and is added at the end.
            if (std::strcmp(static_cast<Property*>(node)->name.c_str(), entry->name.c_str()) > 0) {
                before = node;
                break;
            }
        }
        if (before)
            classes->insertBefore(entry, before);
        else
            classes->add(entry);
    }
    GUIProperty* sheet = makeGUI(classes);
    sheetRoot->add(sheet);
    // The list opens where the last sheet stood. The F1 key sets sheetPosition to home first; a
    // caller that does not gets the list at the dragged position.
    V3 at = sheetPosition;
    sheet->layout(at, SHEET_WIDTH);
}

namespace {

// Gives each shown property the read-only mark of the same property in the fresh list, row by
// row down both trees while their names agree.
void takeReadOnlyMarks(QelBase* shown, QelBase* fresh) {
    BasicLink* b = fresh->firstChild;
    for (BasicLink* a = shown->firstChild; a && b; a = a->next, b = b->next) {
        auto* row = static_cast<Property*>(a);
        auto* rule = static_cast<Property*>(b);
        // Rows are paired by position alone, so after the first differing name the pairs can no
        // longer be relied on. The remaining rows of this group keep their old marks instead of
        // taking another property's.
        if (!(row->name == rule->name))
            return;
        // Only the PROP_NOEDIT bit is replaced; the row's other flags stay as they were.
        row->flags = (row->flags & ~PROP_NOEDIT) | (rule->flags & PROP_NOEDIT);
        takeReadOnlyMarks(row, rule);
    }
}

} // namespace

void Editor::refreshReadOnlyRows(QelBase* object) {
    QelBase* shown = static_cast<QelBase*>(propertyRoot->firstChild);
    // The object has just handled EVENT_EDITED and may have caused another sheet to be shown; its
    // marks are taken only while it is still the edited one.
    if (!shown || edited.get() != object)
        return;
    std::unique_ptr<PropertyContainer> fresh(object->getProperties());
    // The same flags must be stripped here as in edit(), or the two trees would differ in their
    // rows and the pairing would stop early. The fresh tree serves only for this comparison and is
    // deleted on return.
    fresh->removeFlaggedProperties(HIDDEN_PROPERTIES);
    takeReadOnlyMarks(shown, fresh.get());
}

void Editor::relayout() {
    if (!sheetRoot->firstChild)
        return;
    V3 at = sheetPosition;
    static_cast<GUIProperty*>(sheetRoot->firstChild)->layout(at, SHEET_WIDTH);
}

bool Editor::onEvent(Event* event) {
    // The event's data is the address of the reference that was cleared, so losing some other
    // reference does not close the sheet.
    if (event->code == EVENT_REFERENCE_CLEARED && event->data == &edited && !bDestroying)
        edit(nullptr);
    // A camera position typed into the editor's own sheet moves the view there.
    if (event->code == EVENT_EDITED && event->target == this)
        showEditorCamera();
    return Context::onEvent(event);
}

void Editor::showEditorCamera() {
    GameController* GC = editingController();
    CameraBlender* cam = GC && GC->contextGame ? GC->contextGame->getBlender() : nullptr;
    if (cam && cam->position != editorCamera)
        cam->jumpTo(editorCamera.x, editorCamera.y, editorCamera.z);
}

bool Editor::onBubbleEvent(Event* event) {
    if (event->code == EVENT_DRAG) {
        sheetPosition = sheetPosition + mouseWorldDelta;
        relayout();
    } else if (event->code == EVENT_VALUE_CHANGED && event->source &&
               (event->source->isDescendantOf(sheetRoot) || event->source->isDescendantOf(propertyRoot))) {
        // Nothing is edited while the class list is shown; a change there only lays the sheet out
        // again.
        if (QelBase* object = edited.get()) {
            if (qel && qel->eventManager) {
                qel->eventManager->sendEvent(EVENT_EDITED, this, object);
            } else {
                // Without an event manager the same notice is delivered directly, so the object
                // learns of the change either way and can adjust itself before its read-only rows
                // are read.
                Event notice;
                notice.code = EVENT_EDITED;
                notice.source = this;
                QelBase::deliverEvent(&notice, object);
            }
            refreshReadOnlyRows(object);
        }
        relayout();
    }
    return Context::onBubbleEvent(event);
}

// Depths are negative, so FARTHEST is the lower bound. A z that is NaN fails both comparisons and
// is refused without a test of its own.
bool Editor::cameraIsUsable() const {
    return std::isfinite(editorCamera.x) && std::isfinite(editorCamera.y) && editorCamera.z >= wheelzoom::FARTHEST &&
           editorCamera.z <= wheelzoom::NEAREST;
}

void Editor::bringCameraOntoLevel() {
    if (cameraIsUsable())
        return;
    // NaN has no nearer limit to be moved to, so it is caught before the limits are applied.
    editorCamera.z = std::isnan(editorCamera.z) ? startingDistance() : wheelzoom::withinLimits(editorCamera.z);
    // x and y are replaced as a pair: if just one of them is not finite, the other is given up
    // too, so the view lands on the pig and not beside it.
    if (std::isfinite(editorCamera.x) && std::isfinite(editorCamera.y))
        return;
    GameController* GC = GameController::current();
    const A99Object* pig = GC ? GC->pigIfAny() : nullptr;
    editorCamera.x = pig ? pig->position.x : 0.0f;
    editorCamera.y = pig ? pig->position.y : 0.0f;
}

void Editor::netPostReplicate() {
    Context::netPostReplicate();
    const bool editing = editingController() != nullptr;
    // A camera that is not usable is shown once the whole level is read.
    if (editing && cameraIsUsable())
        showEditorCamera();
    // Under the debug lock the overlays are switched off after each replication outside edit mode,
    // whatever values were just read in.
    if (qel && qel->bDebugLock && !editing) {
        bShowHulls = false;
        bShowBezierPaths = false;
        bShowTriggerAreas = false;
    }
}

void Editor::netPostReplicateGlobal() {
    Context::netPostReplicateGlobal();
    // The camera is mended before it is shown, and only at this stage, since the mending may need
    // the position of a pig that is read with the level.
    bringCameraOntoLevel();
    if (editingController())
        showEditorCamera();
}

void Editor::commitOpenEdit() {
    EventManager* events = qel ? qel->eventManager : nullptr;
    QelBase* focus = events ? events->pFocus.get() : nullptr;
    // The open box has the focus; losing it hands the text to its row.
    if (focus && focus->isDescendantOf(sheetRoot))
        events->setFocus(nullptr);
}

void Editor::tickContents(double time, double dt) {
    // Done ahead of the edit mode test, so replaced rows are deleted even if the level has left
    // edit mode since.
    retired->deleteChildren();
    Context::tickContents(time, dt);
    GameController* GC = editingController();
    if (!GC)
        return;
    sleepMs(1);

    if (ContextBlender* game = GC->contextGame) {
        CameraBlender* cam = game->getBlender();
        const QelInput* in = currentInput();
        if (cam && in) {
            const V3 m = game->mouseWorldPos;
            const V3 c = cam->position;
            if (in->mouseDelta.z != 0.0f) {
                const float depth = wheelzoom::stepDepth(c.z, in->mouseDelta.z);
                // movedAbout gets the point under the mouse and both depths and supplies x and y;
                // z is then set to the new depth, whatever it returned there.
                V3 to = wheelzoom::movedAbout(c, m, c.z, depth);
                to.z = depth;
                // Stored with every jump: showEditorCamera compares this with the camera, and a
                // stale value would throw the view back at the next edit in the editor's own
                // sheet.
                editorCamera = to;
                cam->jumpTo(to.x, to.y, to.z);
            }
            if (in->mouseButtons[2]) {
                // The scale turns mouse motion into world units at depth 0. The camera moves
                // against the motion so that the level follows the pointer: at a scale of 2,
                // moving the mouse 10 to the right lowers x by 20. Only the depth is held within
                // limits.
                const float s = cam->getScaleAtDepth(0.0f);
                // Read again because c dates from before the wheel step above.
                const V3 p = cam->position;
                editorCamera = V3(p.x - s * in->mouseDelta.x, p.y - s * in->mouseDelta.y,
                                  wheelzoom::withinLimits(p.z - s * in->mouseDelta.z));
                cam->jumpTo(editorCamera.x, editorCamera.y, editorCamera.z);
            }
        }
    }

    if (isKeyPressed(key::DIK_F1)) {
        sheetPosition = sheetHome;
        local_showClassConstructors();
    }
    if (isKeyPressed(key::DIK_F2))
        edit(GC);
    // The editor becomes its own edited object, so a value changed in this sheet comes back to
    // onEvent as EVENT_EDITED with the editor as target.
    if (isKeyPressed(key::DIK_F3))
        edit(this);
}

void Editor::renderContents() {
    if (GameController* GC = editingController())
        drawObjectsWithoutProxy(GC);
    Context::renderContents();
    QelBase* object = edited.get();
    if (object && IS_KIND_OF(object, Renderable)) {
        Context* from = object->findContextIfAny();
        if (from && from->pCamera && pCamera) {
            // The object's position is in its own screen's world, so it is converted to the
            // editor's before the line is drawn from the sheet's left edge to it.
            const V3 at = convertFromContext(from, static_cast<Renderable*>(object)->position);
            drawLine(sheetPosition.x - SHEET_WIDTH / 2, sheetPosition.y, at.x, at.y, UColor(64, 128, 128, 255),
                     UColor(128, 255, 255, 255));
        }
    }
    GameController* GC = GameController::current();
    if (!GC || !GC->contextGame || !GC->contextGame->pCamera)
        return;
    // From here on coordinates are the level's, not the sheet's; anything meant to be drawn in the
    // editor's own view belongs above this line.
    GC->contextGame->pCamera->apply();
    if (!GC->isEditMode())
        return;

    const DisplayInfo display = getDisplayInfo();
    const float W = static_cast<float>(static_cast<int>(display.fovWidth));
    const float H = static_cast<float>(static_cast<int>(display.fovHeight));
    const UColor grid(255, 255, 255, 32);
    // Outlining every other row is enough, since each outline supplies two lines: i = 0, 2, 4, 6,
    // 8 gives horizontals at 0 to 9 times H. The next loop does the same for columns, from -5 to 4
    // times W, and the outer edges close the grid.
    for (int i = 0; i <= 8; i += 2)
        drawRectOutline(-5.0f * W, i * H, 5.0f * W, (i + 1) * H, grid);
    for (int i = -5; i <= 3; i += 2)
        drawRectOutline(i * W, 0.0f, (i + 1) * W, 10.0f * H, grid);
    if (isKeyHeld(key::DIK_LSHIFT))
        EditorObject::drawEditorCircle(GC->contextGame->mouseWorldPos, 150.0f, UColor(0, 128, 255, 255));
}

std::vector<EditorObject*> Editor::objectsWithoutProxy(GameController* level) {
    std::vector<EditorObject*> found;
    if (!level->contextGame)
        return found;
    // Each child of the level's screen is walked as a list of objects. An object counts only in
    // the list that is its homeList, so one met in another list is left out.
    for (QelBase* list : liveChildren(level->contextGame))
        for (EditorObject* object : liveChildren<EditorObject>(list))
            if (!object->proxy && object->homeList == list)
                found.push_back(object);
    return found;
}

void Editor::drawObjectsWithoutProxy(GameController* level) {
    Context* game = level->contextGame;
    if (!qel || !game || !game->pCamera)
        return;
    const std::vector<EditorObject*> objects = objectsWithoutProxy(level);
    if (objects.empty())
        return;
    // Drawn as the level's screen draws: in its view, and with it as the screen being drawn
    // (what is out of its view is left out); the editor's own view comes back after.
    SceneGraphics* graphics = SceneGraphics::get();
    Matrix projection;
    if (graphics)
        projection = graphics->getProjection();
    Context* drawing = qel->currentContext;
    // From here to the restoring lines below there must be no early return, or the editor would go
    // on drawing with the level as current screen and in its projection.
    qel->currentContext = game;
    game->pCamera->apply();
    for (EditorObject* object : objects)
        object->renderObject();
    qel->currentContext = drawing;
    if (graphics)
        graphics->setProjection(projection);
}

QelBase* Editor::pickObject(int* skip) {
    // The sheet's rows are asked first, with the same counter, so they take precedence over the
    // level objects beneath them.
    if (QelBase* row = Context::pickObject(skip))
        return row;
    GameController* GC = editingController();
    if (!GC || bDisabled)
        return nullptr;
    // The last drawn is the topmost.
    const std::vector<EditorObject*> objects = objectsWithoutProxy(GC);
    // skip counts the hits still to be passed over. With *skip at 1, the topmost object under the
    // mouse brings it to 0 and is passed; the next brings it to -1 and is returned.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object)
        if ((*object)->isMouseInside() && --*skip < 0)
            return *object;
    return nullptr;
}
