// The rows of the level editor's property sheet on property trees made by hand: switches, text
// entry, folding groups, pointers set by picking, remote-call rows and class entries that place
// a new level object.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PropertySheetFixture.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/editor/GUIProperty.h"
#include "game/editor/GUIPropertyBool.h"
#include "game/editor/GUIPropertyClass.h"
#include "game/editor/GUIPropertyContainer.h"
#include "game/editor/GUIPropertyEditable.h"
#include "game/editor/GUIPropertyPointer.h"
#include "game/editor/GUIPropertyRPC.h"
#include "game/editor/GUIPropertySubObject.h"
#include "game/geometry/Hull.h"
#include "game/geometry/TerrainDeco.h"
#include "game/geometry/Vegetation.h"
#include "game/geometry/VegetationBend.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/RPC_A99Object_createHull.h"
#include "game/world/RenderProxy.h"
#include "game/editor/Editor.h"
#include "game/editor/EditorResourceBrowser.h"
#include "menu/items/GUIeditbox.h"
#include "object/PropertyBool.h"
#include "object/PropertyClass.h"
#include "object/PropertyContainer.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPC.h"
#include "object/PropertySubObject.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "render/VertexBuffer.h"
#include "scene/Camera.h"

using namespace key;
using sheettest::PropertySheetTest;

namespace {

// Looks at the object's own inactive field and not at its parents, so a check on a nested row says
// nothing about a folded group further up.
bool isActive(const QelBase* object) { return object->inactive == 0; }

// --- Switches -------------------------------------------------------------------------------

using SwitchRows = PropertySheetTest;

// Every case makes its own bool, property and row. A writable switch runs from false to true and
// back to false over the two clicks; a read-only one stays false through both, so the last check
// holds for either.
TEST_F(SwitchRows, AClickTogglesUnlessReadOnlyAndIsTakenEitherWay) {
    struct Case {
        int flags;
        bool toggles;
    };
    // The third case carries another flag beside PROP_NOEDIT, so a row that compared the whole
    // flags value instead of testing the one bit would toggle there and fail.
    for (const Case& c : {Case{0, true}, Case{PROP_NOEDIT, false}, Case{PROP_NOEDIT | PROP_FAST, false}}) {
        SCOPED_TRACE(c.flags);
        bool value = false;
        PropertyBool property("bOn", c.flags, &value);
        auto* row = addRow<GUIPropertyBool>(&property);
        // Empties the record, so that the comparison below sees nothing but what the click itself
        // reports.
        sheet->changes.clear();

        // The event goes straight to the row's onEvent because its return value matters: true
        // means the click was taken, and a read-only switch must return it too although it changes
        // nothing and reports no change.
        Event event;
        event.code = EVENT_CLICK;
        event.source = events.get();
        event.target = row;
        EXPECT_TRUE(row->onEvent(&event)) << "the click stops at the switch";
        EXPECT_EQ(value, c.toggles);
        EXPECT_EQ(sheet->changes, c.toggles ? std::vector<QelBase*>{row} : std::vector<QelBase*>{});

        row->onEvent(&event);
        EXPECT_FALSE(value) << "a second click turns it back (or still nothing)";
        delete row;
    }
}

// A hull is marked as a ground's only where the level's reader takes it: a click that would mark
// another owner's hull keeps the switch off and says why; a hull without an owner takes it.
TEST_F(SwitchRows, AHullIsMarkedAsAGroundsOnlyWhereTheLevelsReaderTakesIt) {
    // The owned hull gets its pRef by hand here; the ownerless one keeps the pRef it was made
    // with. Everything else about the two is the same, so the owner alone decides whether the
    // switch is refused.
    A99Object* owner = addObject();
    Hull owned;
    owned.pRef.set(owner);
    Hull ownerless;
    for (Hull* hull : {&owned, &ownerless}) {
        SCOPED_TRACE(hull == &owned ? "owned" : "without an owner");
        // The tree belongs to the test, but its properties write to the hull's own members, which
        // is why the result can be read from hull->bEvenlySpaced. The row is deleted at the end of
        // the loop body, before the tree goes.
        std::unique_ptr<PropertyContainer> properties(hull->getProperties());
        Property* flag = childNamed(properties.get(), "bEvenlySpaced");
        ASSERT_NE(flag, nullptr);
        auto* row = addRow<GUIPropertyBool>(flag);
        // The console log runs on from case to case, so its length is noted first and only the
        // lines behind it are compared. This relies on lines being appended with none dropped from
        // the front.
        const size_t before = consoleLines().size();
        click(row);
        const std::vector<std::string> lines = consoleLines();
        EXPECT_EQ(hull->bEvenlySpaced, hull == &ownerless);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + before, lines.end()),
                  hull == &owned
                      ? std::vector<std::string>{"Not set: a hull of a 'A99Object' is marked as ground's; kept off"}
                      : std::vector<std::string>{});
        delete row;
    }
    // The hull lives on the stack, so the link set at the top is taken back before the hull goes
    // out of scope.
    owned.pRef.set(nullptr);
}

// --- Text rows ------------------------------------------------------------------------------

using TextRows = PropertySheetTest;

// Both properties look at the same int, so the closing check on count covers both rows: neither
// opening, nor the refused opening, nor closing an empty box may change the 7.
TEST_F(TextRows, TheFocusOpensAnEmptyBoxBelowTheNameLineButNeverOnAReadOnlyRow) {
    int32_t count = 7;
    PropertyInt writable("count", 0, &count);
    PropertyInt locked("locked", PROP_NOEDIT, &count);
    auto* open = addRow<GUIPropertyEditable>(&writable);
    auto* closed = addRow<GUIPropertyEditable>(&locked);
    EXPECT_FALSE(isActive(open->editBox)) << "the box is hidden until the row opens";
    EXPECT_EQ(open->height, 10);

    // Old text is planted on purpose: without it the check for an empty field could pass although
    // opening cleared nothing.
    open->editBox->text = "left over";
    focus(open);
    EXPECT_TRUE(open->bEditing);
    EXPECT_TRUE(isActive(open->editBox));
    EXPECT_EQ(open->editBox->text, "") << "editing starts from an empty field";
    // The box's height is read from the box and not written as a number, so this check holds for
    // whatever height the box has; the 10 is the name line that stays above it.
    EXPECT_EQ(open->height, 10 + open->editBox->height) << "the row grows by the box";
    EXPECT_EQ(events->pFocus.get(), open->editBox) << "the box takes the keys";
    EXPECT_EQ(sheet->changes, std::vector<QelBase*>{open});

    sheet->changes.clear();
    // A row that does not open keeps the focus itself, while an opened row hands it on to its box.
    // That is why pFocus is compared with the row here and with the edit box above.
    focus(closed);
    EXPECT_FALSE(closed->bEditing);
    EXPECT_FALSE(isActive(closed->editBox));
    EXPECT_EQ(closed->height, 10);
    EXPECT_EQ(events->pFocus.get(), closed);
    // Calls openEdit without any change of focus, so the refusal has to hold on this path too and
    // cannot rest on the focus handling alone.
    closed->openEdit();
    EXPECT_FALSE(closed->bEditing) << "not even when asked directly";
    // The focus moving away closed the first row without a value: it stays 7.
    EXPECT_FALSE(open->bEditing);
    EXPECT_EQ(count, 7);
}

// The ways in which the next test closes an open box: giving the focus to the sheet, the Return
// key, or the Tab key. All of them must end in the same commit.
enum class Commit { MoveAway, Return, Tab };

// Each case goes through three rows in turn, each with its own focus, text and commit, so one
// typed text is read by three kinds of property. Typing "5" shows the difference: the int becomes
// 5, the float reads back as 5.0, and the enumeration refuses it and stays at 1.
TEST_F(TextRows, TheTypedTextGoesThroughThePropertyWhenTheBoxIsLeftOrConfirmed) {
    // COLOURS is 3 and serves as the count handed to the property, not as a colour. The accepted
    // values are 0 to 2, so the table's "2" is the highest that is taken and "5" is out of range.
    enum Colour : int32_t { RED, GREEN, BLUE, COLOURS };
    struct Case {
        const char* what;
        const char* typed;
        Commit commit;
        const char* countAfter; // the int row
        const char* scaleAfter; // the float row
        const char* colourAfter; // the enumeration row with three values
    };
    const Case cases[] = {
        {"a value, then the pointer moves out", "2", Commit::MoveAway, "2", "2.0", "2"},
        {"a value confirmed with Return", "1", Commit::Return, "1", "1.0", "1"},
        {"a value confirmed with Tab", "0", Commit::Tab, "0", "0.0", "0"},
        {"an empty box changes nothing", "", Commit::MoveAway, "7", "0.5", "1"},
        {"an enumeration ignores a value past its count", "5", Commit::MoveAway, "5", "5.0", "1"},
        {"text that is no number", "x", Commit::Return, "7", "0.5", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The values are made afresh for every case, so a case that changes nothing must read back
        // exactly 7, 0.5 and 1 (GREEN) whatever the case before it did.
        int32_t count = 7;
        float scale = 0.5f;
        Colour colour = GREEN;
        PropertyInt countProperty("count", 0, &count);
        PropertyFloat scaleProperty("scale", 0, &scale);
        PropertyEnum<Colour> colourProperty("colour", 0, &colour, COLOURS);
        for (Property* property : std::vector<Property*>{&countProperty, &scaleProperty, &colourProperty}) {
            auto* row = addRow<GUIPropertyEditable>(property);
            focus(row);
            type(c.typed);
            // Opening the row has already been reported to the sheet. Clearing the record after
            // the typing makes sure that the report found below comes from closing the row.
            sheet->changes.clear();
            switch (c.commit) {
            case Commit::MoveAway: focus(sheet); break;
            case Commit::Return:
                // Return is set as the typed key and as character 13 before the key event is sent,
                // so the box sees it both ways. The Tab case needs the key event alone.
                engine.input().typedKey = DIK_RETURN;
                engine.input().typedChar = 13;
                key(DIK_RETURN);
                break;
            case Commit::Tab: key(DIK_TAB); break;
            }
            // Put back to zero after every kind of commit; otherwise the Return of one row would
            // still stand as typed input when the next row opens.
            engine.input().typedKey = 0;
            engine.input().typedChar = 0;
            EXPECT_FALSE(row->bEditing) << property->name.c_str();
            EXPECT_FALSE(isActive(row->editBox));
            EXPECT_EQ(row->height, 10);
            EXPECT_FALSE(sheet->changes.empty()) << "the sheet hears of the closed row";
            delete row;
        }
        // The values are read back through the properties as text, which lets one table hold the
        // results of an int, a float and an enumeration. The enumeration reads back as its number,
        // not as a name.
        EXPECT_EQ(countProperty.value2string(), c.countAfter);
        EXPECT_EQ(scaleProperty.value2string(), c.scaleAfter);
        EXPECT_EQ(colourProperty.value2string(), c.colourAfter);
    }
}

// A text the property cannot take (one a level could not carry or read back, or one that would
// stop the program) keeps the value, and the console says why and what was kept; a text it
// takes, and an empty box, say nothing.
TEST_F(TextRows, ARefusedTextKeepsTheValueAndTheConsoleSaysWhy) {
    int32_t count = 5;
    float finite = 2.0f;
    // The last two arguments are the lowest and highest value taken, both named in the refusal: 11
    // is outside 1 to 10.
    PropertyInt countProperty("count", 0, &count, 1, 10);
    PropertyFloat finiteProperty("finite", PROP_FINITE, &finite);
    // A level object's scale: it may come to keep its inverse whenever it is pointed at.
    A99Object* object = addObject();
    // The scale and its child x belong to this tree, so it has to live as long as the cases that
    // use them.
    std::unique_ptr<PropertyContainer> objectProperties(object->getProperties());
    Property* scale = childNamed(objectProperties.get(), "scale");
    ASSERT_NE(scale, nullptr);
    Property* scaleX = childNamed(scale, "x");
    // The cases share their values and run in this order. 11 and abc leave count at 5, then 7 is
    // taken, so the empty box after it must keep 7 and not 5. For scale.x, 0 is refused and 1.0
    // stays, then -2 is taken: a negative scale can be inverted, zero cannot.
    const struct {
        Property* property;
        const char* typed;
        const char* said; // empty: nothing
        const char* after;
    } cases[] = {
        {&countProperty, "11", "Not set: 'count' is 11, outside 1 to 10; kept 5", "5"},
        {&countProperty, "abc", "Not set: 'count' takes a whole number, not 'abc'; kept 5", "5"},
        {&countProperty, "7", "", "7"},
        {&countProperty, "", "", "7"},
        {&finiteProperty, "nan", "Not set: 'finite' is not a number; kept 2.0", "2.0"},
        {scaleX, "0", "Not set: 'scale.x' of 0.0 would leave the 'A99Object' without an inverse transform; kept 1.0",
         "1.0"},
        {scaleX, "-2", "", "-2.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property->name.c_str()) + " '" + c.typed + "'");
        auto* row = addRow<GUIPropertyEditable>(c.property);
        focus(row);
        type(c.typed);
        // Counted after the typing and just before Return, so the lines compared below are the
        // ones the commit wrote.
        const size_t before = consoleLines().size();
        engine.input().typedKey = DIK_RETURN;
        engine.input().typedChar = 13;
        key(DIK_RETURN);
        engine.input().typedKey = 0;
        engine.input().typedChar = 0;
        const std::vector<std::string> lines = consoleLines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + before, lines.end()),
                  *c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{});
        EXPECT_EQ(c.property->value2string(), c.after);
        // Takes the focus off the row before the row is deleted. It stands after the checks, so
        // they see the effect of Return alone.
        focus(sheet);
        delete row;
    }
}

// An object's id is the role's: its row shows it and never opens for typing.
TEST_F(TextRows, TheObjectIdIsShownButNeverTyped) {
    A99Object* object = addObject();
    const int32_t id = object->objectUID;
    std::unique_ptr<PropertyContainer> properties(object->getProperties());
    Property* uid = childNamed(properties.get(), "objectUID");
    ASSERT_NE(uid, nullptr);
    auto* row = addRow<GUIPropertyEditable>(uid);
    // Both ways in are tried, the focus and a direct openEdit. The id is then compared through the
    // property and on the object itself, so neither the shown text nor the member may have moved.
    focus(row);
    EXPECT_FALSE(row->bEditing);
    row->openEdit();
    EXPECT_FALSE(row->bEditing);
    EXPECT_EQ(uid->value2string(), std::to_string(id));
    EXPECT_EQ(object->objectUID, id);
    delete row;
}

// --- Groups and layout ----------------------------------------------------------------------

using Groups = PropertySheetTest;

// outer holds a, inner and d; inner holds b and c; the last row stands outside both. With 10 for
// each row and a start at 290, the middles lie at 285 (outer), 275 (a), 265 (inner), 255 (b), 245
// (c), 235 (d) and 225 (after).
TEST_F(Groups, RowsStackDownwardsAndAFoldedGroupTakesNoRoom) {
    int32_t a = 0, b = 0, c = 0, d = 0;
    PropertyContainer outerProperty("outer", 0), innerProperty("inner", 0);
    PropertyInt pa("a", 0, &a), pb("b", 0, &b), pc("c", 0, &c), pd("d", 0, &d);
    auto* outer = addRow<GUIPropertyContainer>(&outerProperty);
    auto* rowA = addRow<GUIProperty>(&pa, outer);
    auto* inner = addRow<GUIPropertyContainer>(&innerProperty, outer);
    auto* rowB = addRow<GUIProperty>(&pb, inner);
    auto* rowC = addRow<GUIProperty>(&pc, inner);
    auto* rowD = addRow<GUIProperty>(&pd, outer);
    auto* after = addRow<GUIProperty>(&pa);

    // layout takes the position by reference and moves it down by the room it used, which is how
    // the row after the group finds its place. The y returned is therefore the bottom edge of
    // everything laid out.
    const auto lay = [&] {
        V3 at(300.0f, 290.0f, 0.0f);
        outer->layout(at, 150);
        after->layout(at, 150);
        return at.y;
    };
    // The middle of a row in the sheet's world.
    const auto centre = [](GUIProperty* row) { return row->local2world(V3(0.0f, 0.0f, 0.0f)); };

    EXPECT_FLOAT_EQ(lay(), 290.0f - 70.0f) << "six rows of 10 and the row after";
    // Each level of nesting takes 10 off the width. To keep the right edge at 375, the middle
    // moves right by half of that: 150 wide around 300, 140 around 305 and 130 around 310 all end
    // at 375.
    EXPECT_EQ(outer->width, 150);
    EXPECT_EQ(rowA->width, 140);
    EXPECT_EQ(rowB->width, 130);
    EXPECT_FLOAT_EQ(centre(outer).y, 285.0f);
    EXPECT_FLOAT_EQ(centre(rowA).y, 275.0f);
    EXPECT_FLOAT_EQ(centre(rowA).x, 305.0f) << "indented by 10, right edges aligned";
    EXPECT_FLOAT_EQ(centre(rowB).x, 310.0f);
    EXPECT_FLOAT_EQ(centre(rowC).y, 245.0f);
    EXPECT_FLOAT_EQ(centre(rowD).y, 235.0f);
    EXPECT_FLOAT_EQ(centre(after).y, 225.0f);

    // Folding inner frees the 20 of b and c, so the total drops from 70 to 50. Apart from
    // bExpanded, the state of the rows is read after a new layout and not straight after the
    // click.
    EXPECT_TRUE(click(inner)) << "folding is a change";
    EXPECT_FALSE(inner->bExpanded);
    EXPECT_FLOAT_EQ(lay(), 290.0f - 50.0f);
    EXPECT_FALSE(isActive(rowB));
    EXPECT_FALSE(isActive(rowC));
    EXPECT_FLOAT_EQ(centre(rowD).y, 255.0f) << "d moves up into the folded rows' room";
    EXPECT_FLOAT_EQ(centre(after).y, 245.0f);

    // inner is still folded at this point. What remains is outer's own row and the row after it,
    // 20 in all, with the latter's middle at 275, where a used to be.
    click(outer);
    EXPECT_FLOAT_EQ(lay(), 290.0f - 20.0f);
    EXPECT_FALSE(isActive(rowA));
    EXPECT_FALSE(isActive(inner));
    EXPECT_FLOAT_EQ(centre(after).y, 275.0f);

    // Opening outer leaves inner folded, so inner needs a click of its own. Had it opened together
    // with outer, the second click would fold it again and the layout would take 50 instead of 70.
    click(outer);
    click(inner);
    EXPECT_FLOAT_EQ(lay(), 290.0f - 70.0f) << "unfolded again, everything is back";
    EXPECT_TRUE(isActive(rowB));
}

TEST_F(Groups, AnOpenTextRowMakesRoomForItsBoxAtTheRightEdge) {
    int32_t n = 0;
    PropertyContainer groupProperty("group", 0);
    PropertyInt pn("n", 0, &n), pm("m", 0, &n);
    auto* group = addRow<GUIPropertyContainer>(&groupProperty);
    auto* text = addRow<GUIPropertyEditable>(&pn, group);
    auto* below = addRow<GUIProperty>(&pm, group);
    // The row has to be opened before the layout: its height is then 30 instead of 10, and the
    // layout places the row below by that height.
    focus(text);
    V3 at(0.0f, 0.0f, 0.0f);
    group->layout(at, 150);
    // The group's row, the open row (its name line and the theme's 20 of the box) and the row below.
    ASSERT_EQ(text->editBox->height, 20);
    EXPECT_FLOAT_EQ(at.y, -(10.0f + 30.0f + 10.0f));
    // The row below reaches from -40 to -50, so its middle is at -45: 10 for the group's row, 30
    // for the open one, and half of its own 10.
    EXPECT_FLOAT_EQ(below->local2world(V3(0.0f, 0.0f, 0.0f)).y, -45.0f);
    // The box is 100 wide on a row of 140: its middle 20 right of the row's middle. It fills the
    // row below the name line, from 10 under the row's top edge down to its bottom edge, which is
    // the top edge of the row below: nothing of it lies under another row.
    EXPECT_FLOAT_EQ(text->editBox->position.x, 20.0f);
    // The offsets of 10 up and down are half the box's height of 20, asserted above. The group's
    // row ends at -10 and the name line at -20, so the box runs from -20 to -40 with its middle at
    // -30.
    const float boxTop = text->editBox->local2world(V3(0.0f, 10.0f, 0.0f)).y;
    const float boxBottom = text->editBox->local2world(V3(0.0f, -10.0f, 0.0f)).y;
    EXPECT_FLOAT_EQ(boxTop, -10.0f - 10.0f);
    EXPECT_FLOAT_EQ(boxBottom, -40.0f);

    // Closed again, the row is a plain row once more and the rows below move back up.
    text->commitEdit();
    // The position was moved by the first layout and has to be set back, or the second would go on
    // from -50. Three plain rows then end at -30.
    at = V3(0.0f, 0.0f, 0.0f);
    group->layout(at, 150);
    EXPECT_EQ(text->height, 10);
    EXPECT_FLOAT_EQ(at.y, -30.0f);
}

// --- Pointers -------------------------------------------------------------------------------

class PointerRows : public PropertySheetTest {
protected:
    // The base class sets up first, because the sheet and the helpers used here come from it. Two
    // skins are registered so that a test can tell a pointer that was changed from one that kept
    // its value.
    void SetUp() override {
        PropertySheetTest::SetUp();
        levelObject = addObject(V3(10.0f, 20.0f, 0.0f));
        skin = addSkin("stone:0");
        other = addSkin("stone:1");
        plain = new QelBase();
        sheet->add(plain);
    }
    // What the row shows while the object is under the mouse.
    UColor colourWith(GUIPropertyPointer* row, QelBase* under) {
        // The colour is worked out while rendering, so render must run between setting the object
        // and reading the colour. The object stays under the mouse afterwards, and it is the one
        // that a following Ctrl+G acts on.
        events->pUnderMouse.set(under);
        row->render();
        return row->color;
    }

    A99Object* levelObject = nullptr;
    Skin* skin = nullptr;
    Skin* other = nullptr;
    QelBase* plain = nullptr;
};

TEST_F(PointerRows, CtrlGTakesOnlyAnObjectOfThePropertysClassAndTheRowShowsWhich) {
    A99Object* pointer = nullptr;
    PropertyPointer property("target", 0, &pointer, A99Object::classDescriptor());
    auto* row = addRow<GUIPropertyPointer>(&property);
    // A Renderable that is no A99Object. It can be drawn but does not fit the property's class, so
    // the class check alone must turn it down.
    Renderable wrong;

    EXPECT_EQ(colourWith(row, levelObject), WHITE) << "without the focus the row stays white";
    focus(row);
    // The focus ends on the row's edit box and not on the row, so the Ctrl+G presses below must
    // have their effect on the row while the box holds the keys.
    ASSERT_EQ(events->pFocus.get(), row->editBox);

    EXPECT_EQ(colourWith(row, &wrong), RED);
    key(DIK_G, QelInput::MOD_CTRL);
    EXPECT_EQ(pointer, nullptr) << "an object of the wrong class is refused";
    EXPECT_EQ(colourWith(row, nullptr), WHITE) << "nothing under the mouse";

    EXPECT_EQ(colourWith(row, levelObject), GREEN);
    // The object under the mouse is now one the row would take, so the modifier is the only thing
    // left that can stop this key. The same press with Ctrl then sets the pointer.
    key(DIK_G, QelInput::MOD_SHIFT);
    EXPECT_EQ(pointer, nullptr) << "Ctrl alone";
    key(DIK_G, QelInput::MOD_CTRL);
    EXPECT_EQ(pointer, levelObject);
    EXPECT_EQ(property.value2string(), QelBase::identity(levelObject));
}

// The pointer holds a skin while the mouse finds objects, so the row takes the pSkin of the object
// it is over. A skin the object owns itself is refused, even though here it is the very skin that
// is accepted from another object.
TEST_F(PointerRows, AResourcePointerTakesTheSkinOfTheObjectUnderTheMouse) {
    Skin* pointer = other;
    PropertyPointer property("skin", PROP_RESOURCE, &pointer, Skin::classDescriptor());
    auto* row = addRow<GUIPropertyPointer>(&property);
    Renderable ownsItsSkin, noSkin, shows;
    ownsItsSkin.pSkin = skin;
    ownsItsSkin.bOwnsSkin = true;
    shows.pSkin = skin;
    focus(row);

    struct Case {
        const char* what;
        QelBase* under;
        UColor colour;
        Skin* after;
    };
    // The cases share one pointer, which starts at the second skin. The accepted case stands last,
    // so each refusal before it must leave that starting value in place.
    const Case cases[] = {
        {"an object that owns its skin", &ownsItsSkin, RED, other},
        {"an object without a skin", &noSkin, RED, other},
        {"something that is not drawn: the colour does not change", plain, WHITE, other},
        {"an object showing a registered skin", &shows, GREEN, skin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed for the object that is not drawn: rendering leaves the colour alone there, so the
        // red of the case before would otherwise remain and the check for white would fail.
        row->color = WHITE;
        EXPECT_EQ(colourWith(row, c.under), c.colour);
        key(DIK_G, QelInput::MOD_CTRL);
        EXPECT_EQ(pointer, c.after);
    }
    ownsItsSkin.pSkin = nullptr; // not really its own
}

TEST_F(PointerRows, APointerToADrawnObjectIsShownByALineAndAnOpenRing) {
    // The skin has to be set before updateVisuals, as the bounds are to come from what the object
    // shows. A radius above zero is required because the ring is measured against it below.
    levelObject->pSkin = skin;
    levelObject->updateVisuals();
    ASSERT_GT(levelObject->boundsRadius, 0.0f);
    A99Object* pointer = levelObject;
    QelBase* anything = levelObject;
    PropertyPointer drawn("target", 0, &pointer, A99Object::classDescriptor());
    // Points at the same level object as the property above and differs in the class it is
    // declared with. That no line is drawn for it shows that the declared class decides, not the
    // object found there.
    PropertyPointer undrawn("any", 0, &anything, QelBase::classDescriptor());
    struct Case {
        const char* what;
        Property* property;
        bool skipVisibility;
        bool line;
        bool ring;
    };
    const Case cases[] = {
        {"a drawn object", &drawn, false, true, true},
        {"one that skips the visibility test", &drawn, true, true, false},
        {"a pointer of a class that is not drawn", &undrawn, false, false, false},
    };
    // Turns lengths of the game's view into lengths of the sheet: the ring's radius on the sheet
    // is the bounds' radius divided by this.
    const float scale = controller->contextGame->pCamera->getScaleAtDepth(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        levelObject->bSkipVisibility = c.skipVisibility;
        auto* row = addRow<GUIPropertyPointer>(c.property);
        V3 at(300.0f, 290.0f, 0.0f);
        row->layout(at, 150);
        // Drops what was drawn before, so the lines and rings counted below come from this one
        // row's render.
        draws.clear();
        row->render();
        int lines = 0, rings = 0;
        for (const auto& d : draws.draws) {
            if (d.type == PRIM_LINES && d.vertices.size() == 2) {
                ++lines;
                EXPECT_EQ(d.vertices[0].colour, UColor(128, 128, 128, 255)) << "grey at the row";
                EXPECT_EQ(d.vertices[1].colour, WHITE) << "white at the object";
                EXPECT_FLOAT_EQ(d.vertices[0].x, 300.0f);
                // The line starts at the middle of the row: laid out from 290 downwards and 10
                // high, the row has its middle at 285.
                EXPECT_FLOAT_EQ(d.vertices[0].y, 285.0f);
            }
            if (d.type == PRIM_LINE_STRIP) {
                ++rings;
                ASSERT_EQ(d.vertices.size(), 64u);
                // The object's centre is in the game's space and the ring in the sheet's, so the
                // centre is converted before the two are compared. The ring's first point lies
                // level with the centre, one radius to its right.
                const V3 centre = sheet->convertFromContext(controller->contextGame, levelObject->boundsCenter);
                const Vertex& first = d.vertices.front();
                EXPECT_NEAR(first.x - centre.x, levelObject->boundsRadius / scale, 1e-3);
                EXPECT_NEAR(first.y, centre.y, 1e-3);
                // In a closed strip the last point would fall on the first; the distance between
                // them shows that the final stretch is missing.
                const Vertex& last = d.vertices.back();
                EXPECT_GT(std::hypot(last.x - first.x, last.y - first.y), 0.1f) << "the strip is left open";
            }
        }
        EXPECT_EQ(lines, c.line ? 1 : 0);
        EXPECT_EQ(rings, c.ring ? 1 : 0);
        delete row;
    }
    levelObject->pSkin = nullptr;
}

// A list row of the level's own sheet takes only what the level's reader accepts there: a
// plain list of the game screen's own that no other list names. Anything else is refused with
// its reason on the console, the row shows red over it, and the level keeps its list.
TEST_F(PointerRows, ALevelListTakesOnlyWhatTheLevelsReaderAccepts) {
    std::unique_ptr<PropertyContainer> properties(controller->getProperties());
    Property* objectList = childNamed(properties.get(), "objectList");
    ASSERT_NE(objectList, nullptr);
    // Kept for three uses: as the value the refused cases must leave in place, as the name after
    // "kept" in the messages, and to restore the level at the end.
    QelBase* const shipped = controller->objectList;
    // spare and elsewhere are both plain lists and differ in where they hang, one in the game
    // screen and one in the sheet. The screen is therefore the reason that one is taken and the
    // other refused.
    QelBase* spare = new QelBase();
    controller->contextGame->add(spare);
    QelBase* elsewhere = new QelBase();
    sheet->add(elsewhere);
    // The one accepted case comes last because it changes the level's list; the cases before it
    // all compare with the list the level started with.
    const struct {
        const char* what;
        QelBase* under;
        UColor colour;
        QelBase* after;
        std::string said;
    } cases[] = {
        {"a level object", levelObject, RED, shipped, "'objectList' names a 'A99Object', not a plain list"},
        {"the level itself", controller, RED, shipped, "'objectList' names a 'GameController', not a plain list"},
        {"another of its lists", controller->bgList, RED, shipped, "'objectList' names the same list as 'bgList'"},
        {"a list of another screen", elsewhere, RED, shipped,
         "'objectList' names a list that is not the game screen's own"},
        {"a spare list of the game screen", spare, GREEN, spare, ""},
    };
    // This row is not deleted here, and the property tree goes at the end of the test. Rows let go
    // of a property that is deleted before them, as the last test checks.
    auto* row = addRow<GUIPropertyPointer>(objectList);
    focus(row);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(colourWith(row, c.under), c.colour);
        const size_t before = consoleLines().size();
        key(DIK_G, QelInput::MOD_CTRL);
        EXPECT_EQ(controller->objectList, c.after);
        const std::vector<std::string> lines = consoleLines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + before, lines.end()),
                  c.said.empty() ? std::vector<std::string>{}
                                 : std::vector<std::string>{"Not set: " + c.said + "; kept " +
                                                            QelBase::identity(shipped).c_str()});
    }
    // The last case left the spare list in place, so the controller gets back the list it began
    // with before the fixture is taken down.
    controller->objectList = shipped;
}

// A pointer to the object that names this one back (a hull's owner, a proxy's object) is
// followed with Ctrl+F but never set: Ctrl+G over another object keeps it and says why.
TEST_F(PointerRows, APairedPointerIsFollowedButNeverSet) {
    // Lets the object make its own hull, so both ends name each other: pHull on the object and
    // pRef on the hull. Setting one end alone would break that pair.
    levelObject->local_createHull();
    Hull* hull = levelObject->pHull;
    std::unique_ptr<PropertyContainer> properties(hull->getProperties());
    Property* owner = childNamed(properties.get(), "pRef");
    ASSERT_NE(owner, nullptr);
    // Hides the fixture's skin of the same name within this test. It is an A99Object like the
    // present owner, so the refusal has to come from the pairing and not from the class.
    A99Object* other = addObject(V3(50.0f, 0.0f, 0.0f));
    auto* row = addRow<GUIPropertyPointer>(owner);
    focus(row);
    EXPECT_EQ(colourWith(row, other), RED);
    const size_t before = consoleLines().size();
    key(DIK_G, QelInput::MOD_CTRL);
    EXPECT_EQ(hull->pRef.get(), levelObject);
    const std::vector<std::string> lines = consoleLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + before, lines.end()),
              std::vector<std::string>{"Not set: 'pRef' names the object that names this one back, and the game sets "
                                       "the two together; kept " +
                                       std::string(QelBase::identity(levelObject).c_str())});
    focus(row);
    key(DIK_F, QelInput::MOD_CTRL);
    EXPECT_EQ(events->pFocus.get(), levelObject) << "Ctrl+F still follows it";
}

TEST_F(PointerRows, TypedTextNamesAResourceButNeverAnAddress) {
    A99Object* object = nullptr;
    Skin* resource = other;
    PropertyPointer objectProperty("target", 0, &object, A99Object::classDescriptor());
    PropertyPointer resourceProperty("skin", PROP_RESOURCE, &resource, Skin::classDescriptor());
    struct Case {
        const char* what;
        Property* property;
        std::string typed;
        QelBase* objectAfter;
        QelBase* resourceAfter;
    };
    // The two pointers carry over from case to case. Once "stone:0" has been taken, the later
    // cases must keep that skin; the address typed last is that of the other skin, so taking it
    // would show.
    const Case cases[] = {
        {"a live object's address", &objectProperty, QelBase::identity(levelObject).c_str(), nullptr, other},
        {"the registered name of a skin", &resourceProperty, "stone:0", nullptr, skin},
        {"an unknown name", &resourceProperty, "nothing", nullptr, skin},
        {"a resource of another class", &resourceProperty, "fontMedium", nullptr, skin},
        {"a resource's address", &resourceProperty, QelBase::identity(other).c_str(), nullptr, skin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* row = addRow<GUIPropertyPointer>(c.property);
        focus(row);
        type(c.typed);
        focus(sheet);
        EXPECT_FALSE(row->bEditing);
        EXPECT_EQ(object, c.objectAfter);
        EXPECT_EQ(resource, c.resourceAfter);
        delete row;
    }
}

// --- Remote calls and class entries ---------------------------------------------------------

class ClassEntries : public PropertySheetTest {
protected:
    void SetUp() override {
        PropertySheetTest::SetUp();
        // The property makes the instance it will place and its constructor call on its own; both
        // are only looked up below. The tree owns the property and so keeps all of it alive for
        // the rows.
        entryProperty = new PropertyClass("A99Object", 0, A99Object::classDescriptor());
        tree.reset(entryProperty);
        instance = entryProperty->pInstance;
        constructorProperty = static_cast<Property*>(entryProperty->firstChild);
        entry = addRow<GUIPropertyClass>(entryProperty);
        // The constructor's row hangs under the entry's row. That lets a key go on from the call
        // to the entry, which the tests with Ctrl+X on this row depend on.
        constructor = addRow<GUIPropertyRPC>(constructorProperty, entry);
        // The numbers tell the ways of cutting apart: towards zero, -3.7 and 12.9 give -3 and 12,
        // while rounding would give -4 and 13 and rounding down -4 and 12. The depth of 5 must not
        // reach the placed object, which lies at 0.
        setMouse(V3(0.0f, 0.0f, 0.0f), V3(-3.7f, 12.9f, 5.0f));
    }
    int levelObjects() { return static_cast<int>(children(controller->objectList).size()); }

    PropertyClass* entryProperty = nullptr;
    Property* constructorProperty = nullptr;
    QelBase* instance = nullptr;
    GUIPropertyClass* entry = nullptr;
    GUIPropertyRPC* constructor = nullptr;
};

TEST_F(ClassEntries, RowsLookAsTheirKindAndAnEntryStartsFolded) {
    // An entry starts folded where a plain group starts open, as the first layout in the group
    // tests shows. Its constructor row exists and has its look all the same.
    EXPECT_FALSE(entry->bExpanded);
    EXPECT_EQ(entry->prefix, "\x05\x20");
    EXPECT_EQ(constructor->prefix, "\x05\x20\x03");
    EXPECT_EQ(constructor->color, UColor(255, 192, 192, 255));
    EXPECT_EQ(entry->color, UColor(192, 255, 255, 255));
    ASSERT_TRUE(constructorProperty->flags & PROP_CONSTRUCTOR);
}

TEST_F(ClassEntries, CtrlXBuildsThePreparedObjectAndPlacesItOnceAtTheMouseCutToWholeUnits) {
    focus(entry);
    key(DIK_X, QelInput::MOD_SHIFT);
    EXPECT_EQ(levelObjects(), 0) << "Ctrl alone";

    key(DIK_X, QelInput::MOD_CTRL);
    ASSERT_EQ(levelObjects(), 1);
    auto* placed = static_cast<A99Object*>(children(controller->objectList)[0]);
    // The prepared instance itself goes into the level and not a copy of it. The entry gives it up
    // by setting pInstance to null, and that is why the second Ctrl+X finds nothing to place.
    EXPECT_EQ(placed, instance);
    EXPECT_TRUE(placed->isValidUID());
    // Built by its construct call first: drawn by its one proxy.
    ASSERT_NE(placed->proxy, nullptr);
    EXPECT_EQ(children(controller->proxyList), std::vector<QelBase*>{placed->proxy});
    EXPECT_EQ(placed->position, V3(-3.0f, 12.0f, 0.0f)) << "towards zero, on the level's plane";
    EXPECT_EQ(entryProperty->pInstance, nullptr);

    key(DIK_X, QelInput::MOD_CTRL);
    EXPECT_EQ(levelObjects(), 1) << "the entry has nothing more to place";
    EXPECT_EQ(countMapped(A99Object::classDescriptor()), 1);
}

// One key does two things here: the row runs its call on the prepared instance, then the key goes
// on to the entry, which places it. The entry must notice that the object is built already, or
// there would be a second proxy.
TEST_F(ClassEntries, CtrlXOnTheConstructorRowRunsTheCallThenPlacesTheInstance) {
    auto* prepared = static_cast<A99Object*>(instance);
    ASSERT_EQ(prepared->proxy, nullptr);
    focus(constructor);
    key(DIK_X, QelInput::MOD_CTRL);
    ASSERT_NE(prepared->proxy, nullptr) << "the constructor call ran on the prepared instance";
    EXPECT_EQ(children(controller->proxyList), std::vector<QelBase*>{prepared->proxy})
        << "once: the entry built nothing more";
    EXPECT_EQ(children(controller->objectList), std::vector<QelBase*>{prepared}) << "and the same key placed it";
    EXPECT_EQ(prepared->position, V3(-3.0f, 12.0f, 0.0f));

    // Once placed the instance is the level's: the call is not run on it again.
    RenderProxy* proxy = prepared->proxy;
    // The number of proxies is compared as well as the pointer, so a second run of the call would
    // show even if it left the instance's own proxy as it was.
    const size_t proxies = children(controller->proxyList).size();
    key(DIK_X, QelInput::MOD_CTRL);
    EXPECT_EQ(prepared->proxy, proxy);
    EXPECT_EQ(children(controller->proxyList).size(), proxies);
    EXPECT_EQ(children(controller->objectList).size(), 1u);

    // Nor once the level has destroyed it.
    controller->objectList->remove(prepared);
    // The object is already out of the level's list, and from here on it must not be touched. The
    // checks that follow read the list alone, and the constructor row must not reach for its old
    // instance either.
    prepared->deleteMe();
    key(DIK_X, QelInput::MOD_CTRL);
    EXPECT_EQ(children(controller->objectList).size(), 0u);
}

TEST_F(ClassEntries, AnyOtherCallRunsAndTheKeyStopsThere) {
    // A call of a placed object hung under the entry: its Ctrl+X is not the entry's.
    A99Object* object = addObject();
    // The call is bound to the placed object and not to the entry's instance, and it lacks the
    // PROP_CONSTRUCTOR flag. So the key ends at this row: the one level object counted below is
    // the one placed by hand.
    PropertyRPC<RPC_A99Object_createHull, A99Object> createHull("createHull", 0, object);
    auto* callRow = addRow<GUIPropertyRPC>(&createHull, entry);
    focus(callRow);
    key(DIK_X, QelInput::MOD_CTRL);
    EXPECT_NE(object->pHull, nullptr) << "the call ran";
    EXPECT_EQ(levelObjects(), 1) << "and the entry placed nothing";
    EXPECT_EQ(entryProperty->pInstance, instance);
    delete callRow;
}

// A constructor call that names no picture (or, for a strip, no pairs) would build nothing the
// game can draw: Ctrl+X on its row, or on the class's entry, which builds with that call, runs
// nothing, says what it lacks on the console, and places nothing; with the argument filled in,
// the same key builds and places the instance.
TEST_F(PropertySheetTest, ACallThatLacksWhatItBuildsFromIsNotRunAndSaysWhat) {
    // The picture has to be registered under this name first, or filling in the argument with
    // "plant" would find nothing and the calls would still be refused.
    ASSERT_NE(addImage("plant", 64, 64), nullptr);
    // The last pair of each case is the argument that is missing at the first key press; the pairs
    // before it are filled in beforehand. TerrainDeco appears twice with its two arguments in
    // opposite order, so each of them is once the one complained about.
    const struct {
        RuntimeClass* c;
        const char* said;
        std::vector<std::pair<const char*, const char*>> filledIn;
    } cases[] = {
        {Vegetation::classDescriptor(),
         "Not run: 'construct' of Vegetation: it names no picture (_pRefQuad).",
         {{"_pRefQuad", "plant"}}},
        {VegetationBend::classDescriptor(),
         "Not run: 'construct' of VegetationBend: it names no picture (_pRefQuad).",
         {{"_pRefQuad", "plant"}}},
        {TerrainDeco::classDescriptor(),
         "Not run: 'construct' of TerrainDeco: it names no frame picture (_pSkinRefQuad).",
         {{"_skinSegments", "16"}, {"_pSkinRefQuad", "plant"}}},
        {TerrainDeco::classDescriptor(),
         "Not run: 'construct' of TerrainDeco: its strip has no pairs (_skinSegments is below 1).",
         {{"_pSkinRefQuad", "plant"}, {"_skinSegments", "16"}}},
    };
    // The four cases run once from the construct row and once from the entry, eight runs in all,
    // with the same message expected both ways.
    for (const bool onEntry : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.said);
            SCOPED_TRACE(onEntry ? "Ctrl+X on the entry" : "Ctrl+X on the construct row");
            auto* entryProperty = new PropertyClass(c.c->typeName, 0, c.c);
            tree.reset(entryProperty);
            QelBase* instance = entryProperty->pInstance;
            auto* call = static_cast<Property*>(entryProperty->firstChild);
            auto* entry = addRow<GUIPropertyClass>(entryProperty);
            auto* constructor = addRow<GUIPropertyRPC>(call, entry);
            // Earlier runs leave the objects they placed in the level, so the count is compared
            // with the one taken here and not with zero.
            const size_t objects = children(controller->objectList).size();
            // Looks the argument up by name among the call's children. A name that matches none is
            // passed over without a word, so the names in the table must be exactly those of the
            // call's arguments.
            const auto fillIn = [call](const std::pair<const char*, const char*>& argument) {
                for (BasicLink* node = call->firstChild; node; node = node->next)
                    if (static_cast<Property*>(node)->name == argument.first)
                        static_cast<Property*>(node)->string2value(argument.second);
            };
            // All but the last argument filled in.
            for (size_t i = 0; i + 1 < c.filledIn.size(); ++i)
                fillIn(c.filledIn[i]);

            focus(onEntry ? static_cast<GUIProperty*>(entry) : constructor);
            const bool taken = key(DIK_X, QelInput::MOD_CTRL);
            // The return value counts for the construct row only: a refused call must stop the key
            // there, so that it does not go on to the entry and place an object that was not
            // built.
            EXPECT_TRUE(taken || onEntry) << "the key stops at the construct row";
            EXPECT_EQ(consoleLines().back(), c.said);
            EXPECT_EQ(entryProperty->pInstance, instance) << "nothing placed";
            EXPECT_EQ(children(controller->objectList).size(), objects);
            EXPECT_EQ(static_cast<EditorObject*>(instance)->proxy, nullptr) << "nothing built";

            // Supplies the one missing argument and presses the same key again with the focus
            // where it was, which shows that the refusal left the entry and its instance usable.
            fillIn(c.filledIn.back());
            key(DIK_X, QelInput::MOD_CTRL);
            EXPECT_EQ(entryProperty->pInstance, nullptr) << "built and placed";
            EXPECT_EQ(children(controller->objectList).size(), objects + 1);
            EXPECT_NE(static_cast<EditorObject*>(instance)->proxy, nullptr);
            delete entry;
        }
}

// --- Following pointers and sub-objects -----------------------------------------------------

class FollowingRows : public PropertySheetTest {
protected:
    Editor* editor() { return static_cast<Editor*>(controller->editor); }
    QelBase* edited() { return editor()->getEdited(); }
};

// The two rows reach their object in different ways: one follows the pointer its property reads,
// the other takes the embedded object itself. Either way the object becomes both the edited one
// and the one with the focus.
TEST_F(FollowingRows, CtrlFEditsTheObjectPointedToOrTheSubObject) {
    A99Object* pointee = addObject();
    A99Object* pointer = pointee;
    QelBase embedded;
    PropertyPointer pointerProperty("target", 0, &pointer, A99Object::classDescriptor());
    PropertySubObject subProperty("inner", 0, &embedded);
    auto* pointerRow = addRow<GUIPropertyPointer>(&pointerProperty);
    auto* subRow = addRow<GUIPropertySubObject>(&subProperty);
    EXPECT_EQ(subRow->prefix, "\x80");

    focus(pointerRow);
    key(DIK_F, QelInput::MOD_SHIFT);
    EXPECT_EQ(edited(), nullptr) << "Ctrl alone";
    key(DIK_F, QelInput::MOD_CTRL);
    EXPECT_EQ(edited(), pointee);
    EXPECT_EQ(events->pFocus.get(), pointee);

    focus(subRow);
    key(DIK_F, QelInput::MOD_CTRL);
    EXPECT_EQ(edited(), &embedded);
    EXPECT_EQ(events->pFocus.get(), &embedded);
    // The focus lies on an object on the stack and is let go before that object goes out of scope.
    events->setFocus(nullptr);
}

TEST_F(FollowingRows, CtrlBOpensTheBrowserOnlyForAResourcePointer) {
    Skin* skin = nullptr;
    A99Object* object = nullptr;
    PropertyPointer resourceProperty("skin", PROP_RESOURCE, &skin, Skin::classDescriptor());
    PropertyPointer objectProperty("target", 0, &object, A99Object::classDescriptor());
    A99Object* owner = addObject();
    // Something must be edited first, since the browser is expected to name that object as the one
    // whose member it sets.
    editor()->edit(owner);
    auto* objectRow = addRow<GUIPropertyPointer>(&objectProperty);
    auto* resourceRow = addRow<GUIPropertyPointer>(&resourceProperty);
    const EditorResourceBrowser* browser = editor()->resourceBrowser;
    ASSERT_NE(browser, nullptr);

    // The object pointer is tried first because the resource row fills targetField; in the other
    // order the check for null would say nothing.
    focus(objectRow);
    key(DIK_B, QelInput::MOD_CTRL);
    EXPECT_EQ(browser->targetField, nullptr) << "an object pointer has no browser";
    focus(resourceRow);
    key(DIK_B, QelInput::MOD_CTRL);
    EXPECT_EQ(browser->editedObject, owner) << "the browser sets the edited object's member";
    // The browser must hold the address of the pointer variable itself and not its value, which is
    // null here. Both sides are cast to void pointers so that two different pointer types can be
    // compared.
    EXPECT_EQ(static_cast<void*>(browser->targetField), static_cast<void*>(&skin));
    EXPECT_EQ(browser->resourceClass, Skin::classDescriptor());
}

// --- Rows outliving their properties --------------------------------------------------------

TEST_F(PropertySheetTest, RowsLetGoOfAPropertyTreeThatIsDeletedBeforeThem) {
    bool on = false;
    int32_t n = 3;
    A99Object* target = nullptr;
    auto* group = new PropertyContainer("group", 0);
    // The tree owns the group and the properties added to it, so the single reset further down
    // deletes all four while their rows live on.
    tree.reset(group);
    auto* onProperty = new PropertyBool("on", 0, &on);
    auto* nProperty = new PropertyInt("n", 0, &n);
    auto* targetProperty = new PropertyPointer("target", 0, &target, A99Object::classDescriptor());
    group->add(onProperty);
    group->add(nProperty);
    group->add(targetProperty);
    auto* groupRow = addRow<GUIPropertyContainer>(group);
    auto* onRow = addRow<GUIPropertyBool>(onProperty, groupRow);
    auto* nRow = addRow<GUIPropertyEditable>(nProperty, groupRow);
    auto* targetRow = addRow<GUIPropertyPointer>(targetProperty, groupRow);
    // The text row is left open with a 9 typed but not confirmed. Moving the focus away after the
    // reset would normally commit it, so this is the moment at which a row could still write
    // through a deleted property.
    focus(nRow);
    type("9");

    tree.reset();
    EXPECT_EQ(groupRow->getProperty(), nullptr);
    EXPECT_EQ(onRow->getProperty(), nullptr);
    EXPECT_EQ(targetRow->getProperty(), nullptr);

    // Everything a row does afterwards leaves the members alone and does not fail.
    focus(sheet);
    EXPECT_EQ(n, 3);
    click(onRow);
    EXPECT_FALSE(on);
    focus(targetRow);
    // The object fits the pointer's class and would be taken if the property were still there, so
    // the missing property alone keeps target null.
    events->pUnderMouse.set(addObject());
    key(DIK_G, QelInput::MOD_CTRL);
    EXPECT_EQ(target, nullptr);
    // There are no values to compare here: laying out and drawing rows without a property just has
    // to run through.
    V3 at(0.0f, 0.0f, 0.0f);
    groupRow->layout(at, 150);
    sheet->render();
}

} // namespace
