/*
 * Runs the level editor on a headless level in edit mode and checks its property sheet, its camera
 * controls and what it draws. Editing an object gives two trees, the properties under propertyRoot
 * and the rows made from them under sheetRoot, and the tests go from a row to its property through
 * getProperty(). The camera tests put wheel, button and pointer values into the shared QelInput,
 * run a frame and compare the blender's position with the editor's own editorCamera. Console lines
 * show how often a sheet or class list was built and why a typed value was refused.
 */
#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <regex>
#include <string>
#include <typeinfo>
#include <vector>

#include "HeadlessLevel.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "game/editor/Editor.h"
#include "game/editor/GUIProperty.h"
#include "game/editor/GUIPropertyBool.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/GUIPropertyContainer.h"
#include "game/editor/GUIPropertyEditable.h"
#include "game/editor/GUIPropertyPointer.h"
#include "game/editor/GUIPropertyRPC.h"
#include "game/editor/GUIPropertySubObject.h"
#include "game/editor/WheelZoom.h"
#include "game/world/A99Object.h"
#include "game/world/EditorObject.h"
#include "menu/items/GUIeditbox.h"
#include "object/Event.h"
#include "object/PropertyArray.h"
#include "object/PropertyBool.h"
#include "object/PropertyClass.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPCBase.h"
#include "object/PropertyReference.h"
#include "object/PropertySubObject.h"
#include "object/PropertyUString.h"
#include "net/RPC.h"
#include "object/RuntimeClassManager.h"

namespace {

// A level object whose list holds hidden properties (flag 0x80, alone and inside a group) next
// to a read-only one, and that counts the refresh notices it receives.
class Flagged : public EditorObject {
public:
    // The three added properties share one int, so nothing but their flags can decide which of
    // them gets a row. The group goes in last, after what the base class adds.
    void addPropertiesTo(QelBase* list) override {
        EditorObject::addPropertiesTo(list);
        list->add(new PropertyInt("hiddenValue", 0x80, &value));
        PropertyContainer* group = new PropertyContainer("group", 0);
        // Carries the read-only flag as well as 0x80. Its neighbour has the read-only flag alone
        // and must stay, so a missing row here can only be due to 0x80.
        group->add(new PropertyInt("hiddenInGroup", 0x80 | PROP_NOEDIT, &value));
        group->add(new PropertyInt("readOnly", PROP_NOEDIT, &value));
        list->add(group);
    }
    void onEdited() override { ++edits; }
    int32_t value = 0;
    int edits = 0;
};

// Fixture that starts with edit mode on and the camera at a distance of 400, where one screen unit
// covers one world unit. The accessors look things up afresh on each call, because a sheet is
// replaced whenever another object is edited.
class EditorSheet : public u3test::HeadlessLevel {
protected:
    // The base fixture goes first, since edit mode and the camera are both reached through its
    // controller. A failed assertion here keeps the test body from running, so no test works on a
    // level outside edit mode.
    void SetUp() override {
        HeadlessLevel::SetUp();
        setEditing(true);
        ASSERT_TRUE(controller->isEditMode());
        cam()->jumpTo(0.0f, 0.0f, -400.0f);
    }
    Editor* editor() { return static_cast<Editor*>(controller->editor); }
    CameraBlender* cam() { return controller->contextGame->getBlender(); }
    // The top row of the sheet, which stands for the whole property list. It is null when nothing
    // is edited, so tests check it before following it.
    GUIProperty* sheet() { return static_cast<GUIProperty*>(editor()->sheetRoot->firstChild); }
    Flagged* addFlagged() {
        Flagged* o = new Flagged();
        server->registerObject(o, 0);
        controller->objectList->netAdd(o);
        return o;
    }
    // Every row of the sheet, depth first.
    static void rows(QelBase* at, std::vector<GUIProperty*>& out) {
        // A row is stored before its children, so parents come ahead of what they contain. A node
        // that is not a GUIProperty is passed over together with everything below it.
        for (BasicLink* node = at->firstChild; node; node = node->next)
            if (auto* row = dynamic_cast<GUIProperty*>(static_cast<QelBase*>(node))) {
                out.push_back(row);
                rows(row, out);
            }
    }
    // The pointers are good only for the sheet as it stands: once another object is edited, the
    // old rows are gone after the next frame, and the list has to be fetched again.
    std::vector<GUIProperty*> rows() {
        std::vector<GUIProperty*> out;
        rows(editor()->sheetRoot, out);
        return out;
    }
    // Counts the lines that begin with the text: searching backwards from position 0 can only
    // match at the very start, so the text further along a line does not count.
    int countLines(const std::string& start) {
        int n = 0;
        for (const std::string& line : consoleLines())
            n += line.rfind(start, 0) == 0;
        return n;
    }
    // The class list's console lines so far ("<number>: <name>").
    int classLines() {
        // Built once and kept, as compiling a regex is slow. The whole line has to match: "12:
        // Apple" counts, while "makeGUI(): 0.0 ms" does not, as it starts with no digit.
        static const std::regex classLine("^[0-9]+: .*");
        int n = 0;
        for (const std::string& line : consoleLines())
            n += std::regex_match(line, classLine);
        return n;
    }
    // One frame with the wheel moved by wheel and the pointer at a screen position.
    void wheelFrame(float wheel, V3 pointer) {
        // The motion is set back to zero after the frame, or the next frame would turn the wheel
        // again. The pointer stays where it was put. With a wheel of 0 this is a still frame that
        // only brings the pointer's world position up to date.
        QelInput& input = engine.input();
        input.mousePos = pointer;
        input.mouseDelta = V3(0.0f, 0.0f, wheel);
        frame();
        input.mouseDelta = V3(0.0f, 0.0f, 0.0f);
    }
};

// An unchanged row pointer together with a single "Now editing" line shows that the second edit
// built nothing. Editing null empties both trees and prints no such line.
TEST_F(EditorSheet, EditingTheSameObjectTwiceKeepsItsSheetAndEditingNoneEmptiesIt) {
    A99Object* o = addObject(V3(10, 20, 0));
    editor()->edit(o);
    GUIProperty* first = sheet();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getProperty()->parentObject(), editor()->propertyRoot);
    const std::vector<std::string> lines = consoleLines();
    // Guards the step back of five lines below, which would leave the vector if fewer had been
    // printed.
    ASSERT_GE(lines.size(), 5u);
    const std::vector<std::string> last(lines.end() - 5, lines.end());
    const std::string editing =
        "Now editing " + std::string(QelBase::identity(o).c_str()) + " (" + o->getRuntimeClass()->name.c_str() + ")";
    // The engine clock stands still in the fixture: every step takes no time.
    EXPECT_EQ(last, (std::vector<std::string>{"getProperties(): 0.0 ms", "removeFlaggedProperties(): 0.0 ms",
                                              "makeGUI(): 0.0 ms", "refresheditedprops(): 0.0 ms", editing}));
    EXPECT_EQ(editor()->sheetPosition, editor()->sheetHome);

    editor()->edit(o);
    EXPECT_EQ(sheet(), first);
    EXPECT_EQ(countLines("Now editing"), 1);

    editor()->edit(nullptr);
    EXPECT_EQ(editor()->getEdited(), nullptr);
    EXPECT_EQ(editor()->sheetRoot->firstChild, nullptr);
    EXPECT_EQ(editor()->propertyRoot->firstChild, nullptr);
    // Editing none twice is no rebuild either.
    editor()->edit(nullptr);
    EXPECT_EQ(countLines("Now editing"), 1);
}

// The old sheet leaves the editor's tree at once but is destroyed only in the next frame, so code
// still running inside one of its rows does not lose the object under it.
TEST_F(EditorSheet, ARowThatStartsANewSheetLivesUntilTheNextFrame) {
    A99Object* a = addObject();
    A99Object* b = addObject();
    editor()->edit(a);
    // A row's key may edit another object while the key's event still passes through the row.
    Reference<QelBase> oldRow(nullptr);
    // A Reference turns null when its object is destroyed, so the test can ask whether the row
    // still exists without touching freed memory.
    oldRow.set(sheet());
    editor()->edit(b);
    ASSERT_NE(oldRow.get(), nullptr);
    EXPECT_FALSE(oldRow.get()->isDescendantOf(editor()));
    EXPECT_NE(sheet(), oldRow.get());
    frame();
    EXPECT_EQ(oldRow.get(), nullptr);
}

// No call to edit() follows the deletion: the editor has to notice by itself that its object is
// gone and drop the rows and properties that refer to it.
TEST_F(EditorSheet, DestroyingTheEditedObjectEmptiesTheSheet) {
    A99Object* o = addObject();
    editor()->edit(o);
    ASSERT_NE(sheet(), nullptr);
    o->deleteMe();
    frame();
    EXPECT_EQ(editor()->getEdited(), nullptr);
    EXPECT_EQ(editor()->sheetRoot->firstChild, nullptr);
    EXPECT_EQ(editor()->propertyRoot->firstChild, nullptr);
    // Objects come and go while sheets are rebuilt.
    for (int i = 0; i < 3; ++i) {
        // Within one pass the edited object is marked for deletion and another one edited before
        // the frame runs, so the loss of the old object must not empty the new sheet. The last
        // object added is left alive, which is why a sheet is expected after the loop.
        A99Object* next = addObject();
        editor()->edit(next);
        frame();
        next->deleteMe();
        editor()->edit(addObject());
        frame();
    }
    EXPECT_NE(sheet(), nullptr);
}

TEST_F(EditorSheet, FlaggedPropertiesNeverAppearButReadOnlyOnesDo) {
    Flagged* o = addFlagged();
    editor()->edit(o);
    std::vector<std::string> names;
    for (GUIProperty* row : rows()) {
        ASSERT_NE(row->getProperty(), nullptr);
        // 0x90 joins 0x80, the hidden flag, with 0x10, the flag of the constructor call, so one
        // test covers both kinds.
        EXPECT_EQ(row->getProperty()->flags & 0x90, 0) << row->getProperty()->name.c_str();
        names.push_back(row->getProperty()->name.c_str());
    }
    const auto has = [&](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    EXPECT_TRUE(has("group"));
    EXPECT_TRUE(has("readOnly"));
    EXPECT_FALSE(has("hiddenValue"));
    EXPECT_FALSE(has("hiddenInGroup"));
    EXPECT_FALSE(has("construct")); // the constructor call, flag 0x10
}

TEST_F(EditorSheet, TheRowFollowsTheExactClassOfTheProperty) {
    enum Colour : int32_t { RED, GREEN };
    // The properties below point at these locals, so they have to be destroyed before the test
    // returns. The deleteChildren() at the end sees to that.
    int32_t i = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    UString s;
    Colour colour = RED;
    QelBase* pointer = nullptr;
    Reference<QelBase> reference(nullptr);
    QelBase sub;
    int32_t* array = nullptr;
    int32_t arrayCount = 0;
    struct Case {
        Property* property;
        // A type_info cannot be copied, so the case keeps a reference. That is sound because the
        // objects typeid yields last until the program ends.
        const std::type_info& row;
    };
    PropertyContainer* group = new PropertyContainer("group", 0);
    group->add(new PropertyInt("child", 0, &i));
    PropertyInt* inactive = new PropertyInt("inactive", 0, &i);
    inactive->inactive = true;
    group->add(inactive);
    const Case cases[] = {
        {group, typeid(GUIPropertyContainer)},
        {new PropertyClass("A99Object", 0, A99Object::classDescriptor()), typeid(GUIPropertyClass)},
        {new PropertyBool("b", 0, &b), typeid(GUIPropertyBool)},
        {new PropertySubObject("sub", 0, &sub), typeid(GUIPropertySubObject)},
        {new PropertyPointer("p", 0, &pointer, QelBase::classDescriptor()), typeid(GUIPropertyPointer)},
        {new PropertyReference<QelBase>("r", 0, &reference), typeid(GUIPropertyPointer)},
        {new PropertyInt("i", 0, &i), typeid(GUIPropertyEditable)},
        {new PropertyFloat("f", 0, &f), typeid(GUIPropertyEditable)},
        {new PropertyDouble("d", 0, &d), typeid(GUIPropertyEditable)},
        {new PropertyUString("s", 0, &s), typeid(GUIPropertyEditable)},
        {new PropertyEnum<Colour>("e", 0, &colour, 2), typeid(GUIPropertyEditable)},
        {new PropertyArray<int32_t>("a", 0, &array, &arrayCount), typeid(GUIProperty)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property->name.c_str());
        editor()->propertyRoot->add(c.property);
        // The row is made on its own and never put into the sheet, so the test deletes it at the
        // end of the pass. Its property stays under propertyRoot until all cases are done and
        // therefore outlives the row that points at it.
        GUIProperty* row = editor()->makeGUI(c.property);
        // typeid compares the exact class, where a dynamic_cast would also accept a subclass. That
        // matters for the array, whose row must be a plain GUIProperty and none of its specialised
        // forms.
        EXPECT_EQ(typeid(*row), c.row);
        EXPECT_EQ(row->getProperty(), c.property);
        if (c.property == group) {
            // The live child gets its row; the inactive one none.
            ASSERT_NE(row->firstChild, nullptr);
            EXPECT_EQ(static_cast<GUIProperty*>(row->firstChild)->getProperty()->name, "child");
            EXPECT_EQ(row->firstChild->next, nullptr);
        }
        delete row;
    }
    editor()->propertyRoot->deleteChildren();
}

// From 400 the wheel leads in through 200, 100 and 50 to 25, and out through 800, 1600 and 3200 to
// 6400. The last depth of each list is repeated to show that one more notch changes nothing.
TEST_F(EditorSheet, ZoomingHalvesOrDoublesTheDistanceWithinItsLimits) {
    struct Case {
        float wheel;
        std::vector<float> depths;
    } cases[] = {
        {-120.0f, {-200.0f, -100.0f, -50.0f, -25.0f, -25.0f}},
        {120.0f, {-800.0f, -1600.0f, -3200.0f, -6400.0f, -6400.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheel);
        cam()->jumpTo(0.0f, 0.0f, -400.0f);
        for (float depth : c.depths) {
            // The pointer is away from the middle of the view, so x and y may shift as well. Only
            // the depth is compared here; the test after this one covers the other two.
            wheelFrame(c.wheel, V3(0.0f, 0.0f, 0.0f));
            EXPECT_EQ(cam()->position.z, depth);
            EXPECT_EQ(editor()->editorCamera.z, depth);
        }
    }
    // Outside edit mode the wheel leaves the camera alone.
    setEditing(false);
    // Back to 400 first, well inside the limits, so a wheel that still worked would show as a step
    // to 200.
    cam()->jumpTo(0.0f, 0.0f, -400.0f);
    wheelFrame(-120.0f, V3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(cam()->position.z, -400.0f);
}

TEST_F(EditorSheet, ThePointUnderThePointerStaysThereWhileZoomingAndAtALimitTheViewStays) {
    const V3 pointer(-230.0f, 170.0f, 0.0f);
    cam()->jumpTo(37.0f, -12.0f, -400.0f);
    // A still frame after the jump, so that the world position read next belongs to the new camera
    // and pointer.
    wheelFrame(0.0f, pointer);
    const V3 m = controller->contextGame->mouseWorldPos;
    // In and out below the limits, and a step out that the farthest distance cuts short (-5000
    // to -6400): the ratio applied is the ratio the distance changed by.
    const struct {
        float wheel;
        float depth;
    } steps[] = {{-120.0f, -200.0f}, {-120.0f, -100.0f}, {120.0f, -200.0f}, {120.0f, -400.0f}, {-120.0f, -200.0f},
                 {-120.0f, -100.0f}, {-120.0f, -50.0f},  {-120.0f, -25.0f}, {120.0f, -50.0f}};
    for (const auto& s : steps) {
        wheelFrame(s.wheel, pointer);
        // The second frame moves nothing. It lets mouseWorldPos be worked out from the camera as
        // the zoom left it, not as it stood when the zoom frame began.
        wheelFrame(0.0f, pointer);
        SCOPED_TRACE(cam()->position.z);
        EXPECT_EQ(cam()->position.z, s.depth);
        EXPECT_NEAR(controller->contextGame->mouseWorldPos.x, m.x, 1e-2);
        EXPECT_NEAR(controller->contextGame->mouseWorldPos.y, m.y, 1e-2);
    }
    // Doubling 5000 would give 10000, but the limit makes it 6400, a ratio of 1.28. Moving x and y
    // by the full factor of 2 would slide the point away from under the pointer.
    cam()->jumpTo(37.0f, -12.0f, -5000.0f);
    wheelFrame(0.0f, pointer);
    const V3 far = controller->contextGame->mouseWorldPos;
    wheelFrame(120.0f, pointer);
    wheelFrame(0.0f, pointer);
    EXPECT_EQ(cam()->position.z, -6400.0f);
    EXPECT_NEAR(controller->contextGame->mouseWorldPos.x, far.x, 1e-1);
    EXPECT_NEAR(controller->contextGame->mouseWorldPos.y, far.y, 1e-1);

    // At the farthest and the nearest distance, notches further with the pointer near an edge
    // of the view leave the camera where it is.
    const V3 nearEdge(390.0f, -290.0f, 0.0f);
    for (const float depth : {-6400.0f, -25.0f}) {
        SCOPED_TRACE(depth);
        cam()->jumpTo(37.0f, -12.0f, depth);
        // The notches below should change nothing, so the editor's copy is set by hand. Otherwise
        // it could still hold the position of an earlier step and spoil the comparison.
        editor()->editorCamera = cam()->position;
        wheelFrame(0.0f, nearEdge);
        // The direction that pushes against the limit: out at 6400, in at 25.
        const float wheel = depth == -6400.0f ? 120.0f : -120.0f;
        for (int notch = 0; notch < 5; ++notch)
            wheelFrame(wheel, nearEdge);
        // Compared exactly, so even a small sideways drift added up over the five notches would
        // fail.
        EXPECT_EQ(cam()->position, V3(37.0f, -12.0f, depth));
        EXPECT_EQ(editor()->editorCamera, V3(37.0f, -12.0f, depth));
    }
}

// A position typed into the editor's own sheet (F3) moves the view there; a distance the wheel
// does not reach, or no number, is refused with the reason and the view stays.
TEST_F(EditorSheet, APositionTypedIntoTheEditorsCameraRowsMovesTheView) {
    addDataSetStandIns();
    cam()->jumpTo(0.0f, 0.0f, -400.0f);
    editor()->editorCamera = cam()->position;
    frame({key::DIK_F3});
    ASSERT_EQ(editor()->getEdited(), editor());
    // Finds the row by its own name and its parent's, as "x" alone could belong to another vector.
    // A row directly under sheetRoot has no parent row to ask, so that is ruled out before the
    // cast. The rows are searched anew on each call. A failed ASSERT or FAIL leaves only this
    // lambda, not the test.
    const auto type = [&](const char* component, const char* text) {
        for (GUIProperty* row : rows())
            if (row->getProperty()->name == component && row->parentObject() != editor()->sheetRoot &&
                static_cast<GUIProperty*>(row->parentObject())->getProperty()->name == "editorCamera") {
                auto* editable = dynamic_cast<GUIPropertyEditable*>(row);
                ASSERT_NE(editable, nullptr) << component;
                // The box is opened first because the text goes into it, and nothing is handed to
                // the property before commitEdit().
                editable->openEdit();
                editable->editBox->text = text;
                editable->commitEdit();
                return;
            }
        FAIL() << "no row '" << component << "' in 'editorCamera'";
    };
    type("x", "1234");
    type("y", "-56.5");
    type("z", "-1600");
    // No frame has run since the typing, so the commit itself must have moved the camera.
    EXPECT_EQ(cam()->position, V3(1234.0f, -56.5f, -1600.0f));
    EXPECT_EQ(editor()->editorCamera, cam()->position);

    // The depth is refused on both sides of its range: -10 and 0 are nearer than 25, and -99999 is
    // farther than 6400. "inf" and "nan" are refused for not being finite numbers, each with its
    // own reason.
    const struct {
        const char* component;
        const char* text;
        const char* said;
    } refused[] = {
        {"z", "-10", "Not set: 'z' is -10.0, outside -6400.0 to -25.0; kept -1600.0"},
        {"z", "-99999", "Not set: 'z' is -99999.0, outside -6400.0 to -25.0; kept -1600.0"},
        {"z", "0", "Not set: 'z' is 0.0, outside -6400.0 to -25.0; kept -1600.0"},
        {"x", "inf", "Not set: 'x' is infinite; kept 1234.0"},
        {"y", "nan", "Not set: 'y' is not a number; kept -56.5"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        type(r.component, r.text);
        // back() on an empty vector is undefined, so this check has to stop the test first.
        ASSERT_FALSE(consoleLines().empty());
        EXPECT_EQ(consoleLines().back(), r.said);
        EXPECT_EQ(cam()->position, V3(1234.0f, -56.5f, -1600.0f));
        EXPECT_EQ(editor()->editorCamera, cam()->position);
    }
}

// The camera moves against the pointer so that the level moves with it. At a distance of 800 a
// motion of (10, -4) is (20, -8) in the world, which takes the camera from (100, 50) to (80, 58).
TEST_F(EditorSheet, TheMiddleButtonDragsTheLevelAlongWithThePointer) {
    cam()->jumpTo(100.0f, 50.0f, -800.0f);
    QelInput& input = engine.input();
    input.mouseButtons[2] = 1;
    input.mouseDelta = V3(10.0f, -4.0f, 0.0f);
    frame();
    input.mouseButtons[2] = 0;
    input.mouseDelta = V3(0.0f, 0.0f, 0.0f);
    // Two world units per screen unit at this distance.
    EXPECT_NEAR(cam()->position.x, 80.0f, 1e-3);
    EXPECT_NEAR(cam()->position.y, 58.0f, 1e-3);
    EXPECT_EQ(cam()->position.z, -800.0f);
    EXPECT_EQ(editor()->editorCamera, cam()->position);
}

// The wheel turned with the middle button held drags the view in depth too, after the wheel's
// own step, by as many world units as the wheel moved at the distance the frame began at: past
// the nearest or the farthest distance the view stops there, and x and y follow the pointer's
// drag at that distance as ever.
TEST_F(EditorSheet, TheMiddleButtonsDragInDepthStopsAtTheNearestAndTheFarthestDistance) {
    const struct {
        const char* what;
        float from, wheel;
    } cases[] = {
        {"in from the nearest", wheelzoom::NEAREST, -120.0f},
        {"out from the farthest", wheelzoom::FARTHEST, 120.0f},
        // The step halves the distance to 400, and the drag of 2 x 1000 units would pass the plane.
        {"in from 800, far past the nearest", -800.0f, -1000.0f},
        // The step doubles it to 1600, and the drag of 2 x 3000 units would lead to 7600.
        {"out from 800, far past the farthest", -800.0f, 3000.0f},
    };
    QelInput& input = engine.input();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cam()->jumpTo(100.0f, 50.0f, c.from);
        // The pointer at the middle of the view, so that the wheel's step leaves x and y.
        wheelFrame(0.0f, V3(400.0f, 300.0f, 0.0f));
        input.mouseButtons[2] = 1;
        input.mouseDelta = V3(10.0f, -4.0f, c.wheel);
        frame();
        input.mouseButtons[2] = 0;
        input.mouseDelta = V3(0.0f, 0.0f, 0.0f);
        // The sign of the wheel picks the limit: negative goes in and ends at the nearest
        // distance, positive goes out and ends at the farthest.
        EXPECT_EQ(cam()->position.z, c.wheel < 0.0f ? wheelzoom::NEAREST : wheelzoom::FARTHEST);
        // One world unit per screen unit at a distance of 400.
        const float perUnit = -c.from / 400.0f;
        // The scale comes from the starting distance, not from the one reached. From 25 it is
        // 0.0625, giving x 99.375 and y 50.25; from 800 it is 2, giving 80 and 58; from 6400 it is
        // 16, giving -60 and 114.
        EXPECT_NEAR(cam()->position.x, 100.0f - 10.0f * perUnit, 1e-2);
        EXPECT_NEAR(cam()->position.y, 50.0f + 4.0f * perUnit, 1e-2);
        EXPECT_EQ(editor()->editorCamera, cam()->position);
    }
}

TEST_F(EditorSheet, F1ListsEveryPlaceableClassAfreshSortedByName) {
    // Listed by their names in the code, not by the hexadecimal names they are registered
    // under.
    std::vector<std::string> expected;
    std::map<std::string, const RuntimeClass*> byName;
    // The expected list comes from the class registry itself, so a newly added class needs no
    // change here. A class without a factory cannot be instantiated and is left out.
    for (RuntimeClass* c = RuntimeClassManager::getInstance()->head; c; c = c->next)
        if (c->isKindOf(EditorObject::classDescriptor()) && c->factory) {
            expected.push_back(c->typeName.c_str());
            byName[c->typeName.c_str()] = c;
        }
    EXPECT_EQ(byName.count("Apple"), 1u);
    EXPECT_EQ(byName["Apple"]->name, "_04d78df2");
    // Byte order, in which capital letters come before small ones, so "Zebra" would precede
    // "apple".
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });
    // Keeps the comparison meaningful: if the registry were empty, two empty lists would agree.
    ASSERT_GT(expected.size(), 10u);
    // Every class's constructor finds what it looks up in the data set.
    addDataSetStandIns();

    // Reads the property tree rather than the rows. The checks inside are EXPECT because an ASSERT
    // returns without a value and does not compile in a lambda that returns one.
    const auto listed = [this] {
        std::vector<std::string> names;
        QelBase* classes = static_cast<QelBase*>(editor()->propertyRoot->firstChild);
        EXPECT_EQ(static_cast<Property*>(classes)->name, "CLASSES");
        for (BasicLink* node = classes->firstChild; node; node = node->next) {
            auto* entry = static_cast<PropertyClass*>(node);
            names.push_back(entry->name.c_str());
            // Each entry holds a fresh instance and its constructor call.
            EXPECT_EQ(entry->pInstance->getRuntimeClass()->typeName, entry->name);
            EXPECT_NE(static_cast<Property*>(entry->firstChild)->flags & PROP_CONSTRUCTOR, 0);
        }
        return names;
    };

    // Moved away from home first, so that finding it at home afterwards proves the key put it
    // back.
    editor()->sheetPosition = V3(-50.0f, 20.0f, 0.0f);
    frame({key::DIK_F1});
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(editor()->sheetPosition, editor()->sheetHome);
    EXPECT_EQ(typeid(*sheet()), typeid(GUIPropertyContainer));
    // Watches the first list so that the end of the test can see it destroyed after a second one
    // has replaced it.
    Reference<QelBase> firstList(nullptr);
    firstList.set(static_cast<QelBase*>(editor()->propertyRoot->firstChild));
    // Each class is printed with its number on the wire.
    const RuntimeClass* some = byName[expected.front()];
    const std::string line = std::to_string(some->index) + ": " + expected.front();
    EXPECT_EQ(countLines(line), 1);
    const int printed = classLines();
    EXPECT_EQ(printed, static_cast<int>(expected.size()));

    // Held down it is not pressed again; pressed again it lists from scratch.
    frame({key::DIK_F1}, {key::DIK_F1});
    // The second argument of frame() names the keys already down before it, so this frame holds no
    // new press and prints nothing.
    EXPECT_EQ(classLines(), printed);
    frame({key::DIK_F1});
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(classLines(), 2 * printed);
    frame();
    // As with the rows of a sheet, the replaced list is gone once a further frame has run.
    EXPECT_EQ(firstList.get(), nullptr);
}

TEST_F(EditorSheet, F2EditsTheLevelControllerAndF3TheEditorWhoseCallShowsTheClasses) {
    addDataSetStandIns();
    frame({key::DIK_F2});
    EXPECT_EQ(editor()->getEdited(), controller);
    frame({key::DIK_F3});
    EXPECT_EQ(editor()->getEdited(), editor());
    std::vector<std::string> names;
    PropertyRPCBase* call = nullptr;
    for (GUIProperty* row : rows()) {
        names.push_back(row->getProperty()->name.c_str());
        if (auto* rpc = dynamic_cast<PropertyRPCBase*>(row->getProperty()))
            call = rpc;
    }
    for (const char* name : {"bShowHulls", "bShowBezierPaths", "bShowTriggerAreas", "editorCamera", "x", "y", "z",
                             "levelName", "showClassConstructors"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    ASSERT_NE(call, nullptr);
    // Calls the editor's showClassConstructors directly through its property, with no row pressed.
    // The class list it brings up belongs to no object, so getEdited() is null afterwards.
    call->getRPC()->call();
    EXPECT_EQ(editor()->getEdited(), nullptr);
    EXPECT_EQ(static_cast<Property*>(editor()->propertyRoot->firstChild)->name, "CLASSES");
}

TEST_F(EditorSheet, OnlyAValidLevelNameIsTaken) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"level-01_B", true},
        {"a", true},
        {"abcdefghijklmnopqrstuvwxyz012345", true}, // 32
        {"", false},
        {"abcdefghijklmnopqrstuvwxyz0123456", false}, // 33
        {"two words", false},
        {"../up", false},
        {"a.lvl", false},
        {"caf\xc3\xa9", false},
    };
    editor()->levelName = "start";
    // The list is made for the caller, who has to delete it. levelName below points into it and
    // must not be used after that.
    PropertyContainer* list = editor()->getProperties();
    Property* levelName = nullptr;
    for (BasicLink* node = list->firstChild; node; node = node->next)
        if (static_cast<Property*>(node)->name == "levelName")
            levelName = static_cast<Property*>(node);
    ASSERT_NE(levelName, nullptr);
    EXPECT_EQ(levelName->getRuntimeClass(), PropertyUString::classDescriptor());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Editor::isValidLevelName(c.name), c.valid);
        // Read anew for each case, because an accepted name stays: the refused names that follow
        // the 32-character one must leave that one in place, not "start".
        const UString before = editor()->levelName;
        const UString refusal = levelName->string2value(c.name);
        EXPECT_EQ(editor()->levelName, c.valid ? UString(c.name) : before);
        // The row that hands the text over says the reason on the console.
        EXPECT_EQ(refusal.rfind("'levelName' takes 1 to 32 letters, digits, '_' or '-'", 0) == 0, !c.valid)
            << refusal.c_str();
    }
    delete list;
}

TEST_F(EditorSheet, AChangedRowRefreshesTheEditedObjectAndADragMovesTheSheet) {
    Flagged* o = addFlagged();
    editor()->edit(o);
    // The last row in depth-first order, somewhere inside the sheet. The event names it as the
    // sender, and that is how the editor tells its own rows from others.
    GUIProperty* row = rows().back();
    events->sendEvent(EVENT_VALUE_CHANGED, row, nullptr);
    EXPECT_EQ(o->edits, 1);
    // A row no longer in the sheet changes nothing.
    GUIProperty* stray = new GUIProperty(row->getProperty());
    editor()->add(stray);
    events->sendEvent(EVENT_VALUE_CHANGED, stray, nullptr);
    EXPECT_EQ(o->edits, 1);
    editor()->remove(stray);
    delete stray;

    const V3 home = editor()->sheetPosition;
    const float top = sheet()->position.y;
    // Set by hand because no frame runs here to work it out from the pointer. The drag event takes
    // its distance from this value.
    editor()->mouseWorldDelta = V3(12.0f, -7.0f, 0.0f);
    events->sendEvent(EVENT_DRAG, row, nullptr);
    EXPECT_EQ(editor()->sheetPosition, home + V3(12.0f, -7.0f, 0.0f));
    // The rows are laid out again during the event itself, without waiting for a frame.
    EXPECT_NE(sheet()->position.y, top);
}

TEST_F(EditorSheet, LoadingOutsideEditModeClearsTheSwitchesAndInsideItPlacesTheCamera) {
    // A position as a loaded level would bring it. The call that follows has to carry it over to
    // the blender, which still stands at the fixture's 400.
    editor()->editorCamera = V3(30.0f, 40.0f, -800.0f);
    editor()->netPostReplicate();
    EXPECT_EQ(cam()->position, V3(30.0f, 40.0f, -800.0f));
    EXPECT_TRUE(editor()->bShowHulls && editor()->bShowBezierPaths && editor()->bShowTriggerAreas);

    setEditing(false);
    // Being outside edit mode is not enough to clear the switches: with bDebugLock off they stay
    // on, and the same call with it on clears all three.
    engine->bDebugLock = false;
    editor()->netPostReplicate();
    EXPECT_TRUE(editor()->bShowHulls && editor()->bShowBezierPaths && editor()->bShowTriggerAreas);
    engine->bDebugLock = true;
    editor()->netPostReplicate();
    EXPECT_FALSE(editor()->bShowHulls || editor()->bShowBezierPaths || editor()->bShowTriggerAreas);
}

} // namespace

namespace {

TEST_F(EditorSheet, TheGridAndTheLineToTheEditedObjectAreDrawnOnlyInEditMode) {
    // Grid cells are recognised by their shape and colour, five vertices in white with an alpha of
    // 32, as the recorded draws carry no name.
    const auto gridCells = [this] {
        int n = 0;
        for (const auto& draw : draws.draws)
            n += draw.vertices.size() == 5 && draw.vertices[0].colour == UColor(255, 255, 255, 32);
        return n;
    };
    A99Object* o = addObject(V3(50.0f, 60.0f, 0.0f));
    editor()->edit(o);
    // Drops what earlier steps drew, so that the counts cover this one renderContents() call
    // alone.
    draws.clear();
    editor()->renderContents();
    EXPECT_EQ(gridCells(), 10);
    bool line = false;
    for (const auto& draw : draws.draws)
        if (draw.vertices.size() == 2 && draw.vertices[0].colour == UColor(64, 128, 128, 255)) {
            line = true;
            EXPECT_EQ(draw.vertices[1].colour, UColor(128, 255, 255, 255));
            // The line's first end lies 75 units to the left of the sheet's position, at the same
            // height, so it moves along when the sheet is dragged.
            EXPECT_EQ(draw.vertices[0].x, editor()->sheetPosition.x - 75.0f);
            EXPECT_EQ(draw.vertices[0].y, editor()->sheetPosition.y);
        }
    EXPECT_TRUE(line);

    setEditing(false);
    draws.clear();
    editor()->renderContents();
    EXPECT_EQ(gridCells(), 0);
}

} // namespace
