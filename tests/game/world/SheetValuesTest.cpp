// Whatever a designer sets through a property sheet, typed, picked or switched, neither ends the
// program nor makes the level unreadable. In the shipped a1, as the designer works: the sheet of
// every class of the class list (the object placed, built with a designer's arguments and
// selected with the pointer over it, so that it keeps its inverse transform), the level's own
// sheet (F2) and the editor's (F3), each with the sheets one Ctrl+F away (of the objects it
// embeds or points to that are no level objects: a hull, a proxy, a collision point, a list), and
// the class list's construct calls. Every text row gets each text a designer may type by
// mistake, committed through the row's edit box with Return so that the edited object's edit
// notice runs; every pointer row gets, with Ctrl+G, an object of each kind the level holds under
// the pointer; every switch is clicked. After each round the level is played, saved and read
// back: a refusal is then narrowed down to the row that caused it, and a fatal error on the way
// fails the test with its message instead of ending the test program.
//
// Beside it: every number row of those sheets (the class list's construct calls take none)
// refuses each text that is no number a level can carry, typed key by key, with its reason, and
// the edited object keeps every value and is found where it was; every row of an object's sheet
// that is typed into or switched takes another value or says why not; and a value typed without
// Return is saved and played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesignerLevel.h"
#include "TestSupport.h"
#include "engine/FatalExit.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/editor/Editor.h"
#include "game/editor/GUIPropertyBool.h"
#include "game/editor/GUIPropertyEditable.h"
#include "game/editor/GUIPropertyPointer.h"
#include "game/editor/GUIPropertyRPC.h"
#include "game/editor/GUIPropertySubObject.h"
#include "game/editor/TestEnvironment.h"
#include "game/world/A99Object.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "game/world/RenderProxy.h"
#include "menu/items/GUIeditbox.h"
#include "object/LiveChildren.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDWORD.h"
#include "object/PropertyDouble.h"
#include "object/PropertyEnumBase.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertySecureInt.h"
#include "object/PropertyUColor.h"
#include "object/PropertyUString.h"
#include "object/ReferenceBase.h"

using namespace key;

namespace {

// What a designer may type by mistake into any text row.
const std::vector<std::string> MISTYPED_TEXTS = {
    "0", "-1", "99999999", "1e30", "nan", "", std::string(300, '7'), "noSuchName"};

// What no number row takes, as a designer may type it, and the words of its refusal: no number,
// infinity, and numbers larger than the 4-byte float in which a level carries every number
// holds (forty nines; 300 sevens, which a double holds).
struct NoNumber {
    std::string text;
    std::string why;
};
const NoNumber NO_NUMBERS[] = {
    {"nan", "is not a number"},
    {"inf", "is infinite"},
    {std::string(40, '9'), "is 999999999999999999999..., beyond what a level can hold"},
    {std::string(300, '7'), "is 777777777777777777777..., beyond what a level can hold"},
};

// The key that types a digit or a lower-case letter.
int keyTypingSheetText(char c) {
    static const char* const KEY_ROWS[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int FIRST_KEYS[] = {DIK_1, DIK_Q, DIK_A, DIK_Z};
    for (int r = 0; r < 4; ++r)
        if (const char* at = std::strchr(KEY_ROWS[r], c); at && c)
            return FIRST_KEYS[r] + static_cast<int>(at - KEY_ROWS[r]);
    return 0;
}

// Every value of the object as its properties show it, one "name=value" a line.
std::string valuesOf(QelBase* object) {
    const std::unique_ptr<PropertyContainer> properties(object->getProperties());
    std::string out;
    const auto walk = [&out](Property* p, const std::string& prefix, const auto& self) -> void {
        const std::string name = prefix + p->name.c_str();
        out += name + "=" + p->value2string().c_str() + "\n";
        for (Property* child : liveChildren<Property>(p))
            self(child, name + ".", self);
    };
    for (Property* p : liveChildren<Property>(properties.get()))
        walk(p, "", walk);
    return out;
}

// Thrown where the fatal path would end the process: the step fails instead.
struct ProgramWouldEnd {};

class FatalEndsTheStep : public FatalExit {
public:
    FatalEndsTheStep() : previous(FatalExit::set(this)) {}
    ~FatalEndsTheStep() { FatalExit::set(previous); }
    FatalEndsTheStep(const FatalEndsTheStep&) = delete;
    FatalEndsTheStep& operator=(const FatalEndsTheStep&) = delete;
    [[noreturn]] void leave() override { throw ProgramWouldEnd{}; }

private:
    FatalExit* previous;
};

std::string shown(const std::string& text) {
    return text.size() > 20 ? text.substr(0, 12) + "... (" + std::to_string(text.size()) + " characters)"
                            : "'" + text + "'";
}

} // namespace

class SheetValueTable : public gametest::DesignerLevel {
protected:
    // The sheets of a test, each the row names followed with Ctrl+F from its top sheet: the top
    // sheet itself (no name) and the sheets one Ctrl+F away, of the objects it embeds or points
    // to that are no level objects (those have sheets of their own in the table).
    using SheetPath = std::vector<std::string>;
    std::vector<SheetPath> sheets{SheetPath{}};
    // How the top sheet is opened in the level as it stands (after a read-back, say), and how
    // the level is brought back to where the test's rounds began (for narrowing a refusal down).
    std::function<void()> reopen;
    std::function<void()> prepare;

    // Runs the step; false, with the test failed naming what was done and the fatal error's
    // message, when the step took the fatal path.
    bool survives(const std::string& what, const std::function<void()>& stepTaken) {
        try {
            stepTaken();
            return true;
        } catch (const ProgramWouldEnd&) {
            ADD_FAILURE() << what << " ends the program:\n" << fatalMessage();
            return false;
        }
    }
    // The last fatal error's lines in the log.
    std::string fatalMessage() {
        const std::vector<std::string> lines = logLines();
        const auto has = [](const char* part) {
            return [part](const std::string& line) { return line.find(part) != std::string::npos; };
        };
        const auto end = std::find_if(lines.rbegin(), lines.rend(), has("error(): Forced exit."));
        const auto begin = end == lines.rend() ? end : std::find_if(end + 1, lines.rend(), has("error(): "));
        if (begin == lines.rend())
            return "(no message in the log)";
        std::string out;
        for (auto line = begin; line != end; --line)
            out += *line + "\n";
        return out;
    }

    template <class Row>
    std::vector<Row*> rowsOf() const {
        std::vector<Row*> out;
        for (GUIProperty* row : rows())
            if (auto* r = dynamic_cast<Row*>(row))
                out.push_back(r);
        return out;
    }

    // The pointer over the object and a click on it. Pointed at in edit mode, an object that
    // has an inverse transform keeps it from then on (as the hover test leaves it), and the
    // click has the editor show its sheet.
    void select(EditorObject* object) {
        level()->contextGame->mouseWorldPos = object->position;
        events->pUnderMouse.set(object);
        if (!object->bHasInvXform && object->hasInverse()) {
            object->bHasInvXform = true;
            object->updateVisuals();
        }
        // Selected afresh, though the pointer may have had the editor show another object since.
        events->setFocus(nullptr);
        events->setFocus(object);
        ASSERT_EQ(levelEditor()->getEdited(), object);
    }

    // The rows that open another object's sheet with Ctrl+F: an embedded object's, and a
    // pointer's to an object that is no level object.
    std::vector<std::string> sheetOpeners() const {
        std::vector<std::string> out;
        for (GUIProperty* row : rows()) {
            const auto* pointer = dynamic_cast<const PropertyPointer*>(row->getProperty());
            const QelBase* target = pointer ? pointer->get() : nullptr;
            if (dynamic_cast<GUIPropertySubObject*>(row) ||
                (dynamic_cast<GUIPropertyPointer*>(row) && target && !(pointer->flags & PROP_RESOURCE) &&
                 !IS_KIND_OF(target, EditorObject)))
                out.push_back(rowName(row));
        }
        return out;
    }
    // The top sheet, then each row of the path with Ctrl+F.
    void openSheet(const SheetPath& path) {
        reopen();
        for (const std::string& name : path) {
            GUIProperty* opener = rowNamed(name);
            ASSERT_NE(opener, nullptr) << "no row '" << name << "' to open a sheet with";
            const QelBase* before = levelEditor()->getEdited();
            if (auto* pointer = dynamic_cast<GUIPropertyPointer*>(opener)) {
                pointer->openEdit();
                keyToBox(pointer, DIK_F, QelInput::MOD_CTRL, 0);
            } else {
                setKeys({DIK_F}, {}, QelInput::MOD_CTRL);
                events->sendEvent(EVENT_KEY, events.get(), opener);
                setKeys({});
            }
            ASSERT_NE(levelEditor()->getEdited(), before) << "Ctrl+F on '" << name << "' opened no sheet";
        }
    }
    static std::string sheetName(const SheetPath& path) {
        std::string out;
        for (const std::string& name : path)
            out += ", '" + name + "' opened with Ctrl+F";
        return out;
    }

    // The row opens as the pointer enters it, the text goes into its box and Return commits it.
    void commit(GUIPropertyEditable* row, const std::string& text) {
        row->openEdit();
        if (!row->bEditing)
            return;
        row->editBox->text = text;
        row->editBox->caret = static_cast<int32_t>(text.size());
        keyToBox(row, DIK_RETURN, QelInput::MOD_NONE, QelInput::CHAR_RETURN);
    }
    // "0" typed into the pointer row: the object whose row it is is still there, still shown in
    // the sheet, and the row is empty afterwards, or the console says why not.
    void emptied(size_t i) {
        GUIPropertyPointer* row = rowsOf<GUIPropertyPointer>()[i];
        if (row->getProperty()->flags & PROP_NOEDIT)
            return;
        const std::string name = rowName(row);
        const size_t lines = consoleLines().size();
        QelBase* owner = levelEditor()->getEdited();
        Reference<QelBase> stillThere(nullptr);
        stillThere.set(owner);
        commit(row, "0");
        ASSERT_TRUE(stillThere.get() && !owner->pendingDelete) << "'" << name << "' given 0 takes its owner away";
        ASSERT_EQ(levelEditor()->getEdited(), owner) << "'" << name << "' given 0 closes the sheet";
        const auto* pointer = static_cast<const PropertyPointer*>(rowsOf<GUIPropertyPointer>()[i]->getProperty());
        if (pointer->get()) {
            EXPECT_NE(said(lines).find("Not set: "), std::string::npos)
                << "'" << name << "' given 0 keeps " << pointer->get()->getRuntimeClass()->typeName.c_str()
                << " without a word";
        }
    }
    // Ctrl+G over the object while the row's box is open; then the row is left without text.
    void pick(GUIPropertyPointer* row, QelBase* under) {
        row->openEdit();
        if (!row->bEditing)
            return;
        events->pUnderMouse.set(under);
        keyToBox(row, DIK_G, QelInput::MOD_CTRL, 0);
        events->pUnderMouse.set(nullptr);
        if (row->bEditing)
            keyToBox(row, DIK_RETURN, QelInput::MOD_NONE, QelInput::CHAR_RETURN);
    }
    // The row clicked and the text typed into its box key by key.
    void typeKeys(GUIPropertyEditable* row, const std::string& text) {
        events->setFocus(row);
        if (!row->bEditing)
            return;
        for (const char c : text) {
            const int keyNumber = keyTypingSheetText(c);
            ASSERT_NE(keyNumber, 0) << "no key types '" << c << "'";
            keyToBox(row, keyNumber, QelInput::MOD_NONE, c);
        }
    }
    // The same, then Return.
    void typeWithReturn(GUIPropertyEditable* row, const std::string& text) {
        typeKeys(row, text);
        if (row->bEditing)
            keyToBox(row, DIK_RETURN, QelInput::MOD_NONE, QelInput::CHAR_RETURN);
    }
    void keyToBox(GUIPropertyEditable* row, int keyNumber, int modifiers, char typed) {
        QelInput& input = engine.input();
        setKeys({keyNumber}, {}, modifiers);
        input.typedKey = typed ? keyNumber : 0;
        input.typedChar = typed;
        events->sendEvent(EVENT_KEY, events.get(), row->editBox);
        input.typedKey = 0;
        input.typedChar = 0;
        setKeys({});
    }
    // One object of each kind the level holds that the pointer can be over, and the edited
    // object itself.
    std::vector<QelBase*> objectsOfEachKind() const {
        std::map<std::string, QelBase*> kinds;
        for (const auto& [id, object] : env->server->objectMap)
            if (IS_KIND_OF(object, EditorObject) && !object->pendingDelete)
                kinds.emplace(object->getRuntimeClass()->typeName.c_str(), object);
        std::vector<QelBase*> out;
        for (const auto& [kind, object] : kinds)
            out.push_back(object);
        out.push_back(levelEditor()->getEdited());
        return out;
    }

    // Plays the level a little, comes back to editing, saves the level and reads it back: why
    // the level was refused on the way, or empty when it never was.
    std::string playSaveAndReadBack() {
        const size_t lines = consoleLines().size();
        press(DIK_GRAVE);
        if (env->server->bEditing)
            return "the switch to play: " + said(lines);
        for (int i = 0; i < 3; ++i)
            step(1.0 / 30);
        press(DIK_GRAVE);
        if (!env->server->bEditing)
            return "the way back to editing: " + said(lines);
        press(DIK_S, QelInput::MOD_CTRL_ALT);
        if (said(lines).find("Could not save") != std::string::npos)
            return "the save: " + said(lines);
        MyServer* before = env->server;
        press(DIK_L, QelInput::MOD_CTRL_ALT);
        if (env->server == before)
            return "the saved level read back: " + said(lines);
        return std::string();
    }

    // What is done to the row numbered index among the open sheet's rows of a kind: a row's
    // change may build the sheet anew, so the row is looked up again by its number.
    using RowAction = std::function<void(size_t index)>;

    // A round: the action on every row of the kind of every sheet, one by one, then a play, a
    // save and a read-back. A refusal is narrowed down, from the rounds' start, to the first row
    // whose action alone is refused. False, with the test failed naming the sheet and the row,
    // when the round failed.
    template <class Row>
    bool round(const std::string& what, const RowAction& action) {
        for (const SheetPath& sheet : sheets) {
            const std::string where = what + sheetName(sheet);
            if (!survives(where, [&] { openSheet(sheet); }))
                return false;
            for (size_t i = 0;; ++i) {
                const std::vector<Row*> found = rowsOf<Row>();
                if (i >= found.size())
                    break;
                if (!survives(where + ", at '" + rowName(found[i]) + "',", [&] { action(i); }))
                    return false;
            }
        }
        std::string refusal;
        if (!survives(what + ", then played, saved and read back", [&] { refusal = playSaveAndReadBack(); }))
            return false;
        if (refusal.empty())
            return true;
        ADD_FAILURE() << what << ": refused at " << refusal << "The row that makes it so: " << narrowDown<Row>(action);
        return false;
    }
    template <class Row>
    std::string narrowDown(const RowAction& action) {
        for (const SheetPath& sheet : sheets)
            for (size_t i = 0;; ++i) {
                bool tried = false, refused = false;
                std::string name;
                survives("narrowing down", [&] {
                    prepare();
                    openSheet(sheet);
                    const std::vector<Row*> found = rowsOf<Row>();
                    if (i >= found.size())
                        return;
                    tried = true;
                    name = rowName(found[i]);
                    action(i);
                    refused = !playSaveAndReadBack().empty();
                });
                if (refused)
                    return "'" + name + "'" + sheetName(sheet);
                if (!tried)
                    break;
            }
        return "(no single row is refused alone)";
    }

    // The table of a sheet and those one Ctrl+F away: every text row given each mistyped
    // text, one text a round; every pointer row given, with Ctrl+G, an object of each kind the
    // level holds under the pointer; every switch clicked.
    void pressEveryRow(const std::string& sheet) {
        if (!survives(sheet + " opened", [&] {
                reopen();
                for (const std::string& opener : sheetOpeners())
                    sheets.push_back(SheetPath{opener});
            }))
            return;
        for (const std::string& text : MISTYPED_TEXTS) {
            const RowAction type = [&](size_t i) { commit(rowsOf<GUIPropertyEditable>()[i], text); };
            if (!round<GUIPropertyEditable>(sheet + " given " + shown(text), type))
                return;
        }
        const RowAction pickEach = [&](size_t i) {
            for (QelBase* object : objectsOfEachKind())
                pick(rowsOf<GUIPropertyPointer>()[i], object);
            emptied(i);
        };
        if (!round<GUIPropertyPointer>(sheet + " with Ctrl+G over every kind of object", pickEach))
            return;
        const RowAction click = [&](size_t i) {
            events->sendEvent(EVENT_CLICK, events.get(), rowsOf<GUIPropertyBool>()[i]);
        };
        round<GUIPropertyBool>(sheet + " with every switch clicked", click);
    }

    // The open sheet's rows that take a number (a float's or a double's) and are typed into.
    std::vector<GUIPropertyEditable*> numberRows() const {
        std::vector<GUIPropertyEditable*> out;
        for (GUIPropertyEditable* row : rowsOf<GUIPropertyEditable>()) {
            const RuntimeClass* kind = row->getProperty() ? row->getProperty()->getRuntimeClass() : nullptr;
            if (kind && !row->isReadOnly() &&
                (kind->isKindOf(PropertyFloat::classDescriptor()) || kind->isKindOf(PropertyDouble::classDescriptor())))
                out.push_back(row);
        }
        return out;
    }
    // Each text of NO_NUMBERS typed into every number row of the sheet and those one Ctrl+F
    // away: the console says why it is not set, and the edited object keeps every value. How many
    // rows were typed into.
    size_t typeNoNumberIntoEveryNumberRow(const std::string& sheet) {
        reopen();
        for (const std::string& opener : sheetOpeners())
            sheets.push_back(SheetPath{opener});
        size_t typedInto = 0;
        for (const SheetPath& path : sheets) {
            openSheet(path);
            QelBase* edited = levelEditor()->getEdited();
            for (size_t i = 0; i < numberRows().size(); ++i) {
                const std::string where = sheet + sheetName(path) + ", '" + rowName(numberRows()[i]) + "'";
                const std::string name = numberRows()[i]->getProperty()->name.c_str();
                const std::string before = valuesOf(edited);
                for (const NoNumber& typed : NO_NUMBERS) {
                    const size_t lines = consoleLines().size();
                    typeWithReturn(numberRows()[i], typed.text);
                    const std::string reason = "Not set: '" + name + "' " + typed.why + "; kept ";
                    EXPECT_NE(said(lines).find(reason), std::string::npos)
                        << where << " given " << shown(typed.text) << " says:\n"
                        << said(lines);
                    if (levelEditor()->getEdited() != edited) {
                        ADD_FAILURE() << where << " given " << shown(typed.text) << " closes the sheet";
                        return typedInto;
                    }
                    EXPECT_EQ(valuesOf(edited), before) << where << " given " << shown(typed.text);
                    // One row that takes what it should not tells enough.
                    if (HasFailure())
                        return typedInto;
                }
                ++typedInto;
            }
        }
        return typedInto;
    }
    // A text that gives a row another value than it has, as a designer types it: a number one
    // more or one less, a colour or word of another blue, a word one letter longer; none for a
    // row of another kind.
    static std::optional<std::string> changedText(Property* row) {
        const std::string now = row->value2string().c_str();
        const RuntimeClass* kind = row->getRuntimeClass();
        if (kind->isKindOf(PropertyFloat::classDescriptor()) || kind->isKindOf(PropertyDouble::classDescriptor()))
            return std::string(Property::formatDecimal(std::strtod(now.c_str(), nullptr) + 1.0).c_str());
        if (kind->isKindOf(PropertyInt::classDescriptor()) || kind->isKindOf(PropertySecureInt::classDescriptor()) ||
            kind->isKindOf(PropertyEnumBase::classDescriptor())) {
            const long long v = std::strtoll(now.c_str(), nullptr, 10);
            return std::to_string(v > 0 ? v - 1 : v + 1);
        }
        if (kind->isKindOf(PropertyUColor::classDescriptor()) || kind->isKindOf(PropertyDWORD::classDescriptor())) {
            char word[16];
            std::snprintf(word, sizeof word, "%08lx", std::strtoul(now.c_str(), nullptr, 16) ^ 1ul);
            return std::string(word);
        }
        if (kind->isKindOf(PropertyUString::classDescriptor()))
            return now + "x";
        return std::nullopt;
    }
    // What a click at the place finds: the pointer there, as the event manager picks each frame.
    QelBase* foundAt(const V3& place) {
        level()->contextGame->mouseWorldPos = place;
        events->update(env.get());
        follow();
        return events->pUnderMouse.get();
    }

    FatalEndsTheStep fatalEndsTheStep;
};

// --- The sheet of each class of the class list --------------------------------------------------

class SheetValues : public SheetValueTable, public ::testing::WithParamInterface<const char*> {
protected:
    // Where the placed object is among its list's children: the same after a read-back.
    struct Place {
        int list = -1;
        int index = -1;
    };
    Place placeOf(const QelBase* object) {
        Place at;
        for (int i = 0; i < GameController::LIST_COUNT && at.list < 0; ++i)
            if (*level()->listAt(i) == object->parent)
                at.list = i;
        int n = 0;
        for (const BasicLink* node = object->parent ? object->parent->firstChild : nullptr; node;
             node = node->next, ++n)
            if (node == object)
                at.index = n;
        return at;
    }
    EditorObject* objectAt(const Place& at) {
        if (at.list < 0)
            return nullptr;
        BasicLink* node = (*level()->listAt(at.list))->firstChild;
        for (int n = 0; node && n < at.index; ++n)
            node = node->next;
        return node ? dynamic_cast<EditorObject*>(static_cast<QelBase*>(node)) : nullptr;
    }

    void placeAndBuild() {
        EditorObject* object = place(GetParam());
        ASSERT_NE(object, nullptr);
        placed = placeOf(object);
        ASSERT_GE(placed.list, 0) << "the placed object is in none of the level's lists";
    }

    Place placed;
};

TEST_P(SheetValues, NoValueTypedPickedOrSwitchedEndsTheProgramOrMakesTheLevelUnreadable) {
    const std::string sheet = std::string("the sheet of a ") + GetParam();
    ASSERT_TRUE(survives(sheet + " placed and built", [&] { placeAndBuild(); }));
    reopen = [&] {
        EditorObject* object = objectAt(placed);
        ASSERT_NE(object, nullptr) << "the placed object is gone after the read-back";
        select(object);
    };
    prepare = [&] {
        openShippedLevelAgain();
        placeAndBuild();
    };
    pressEveryRow(sheet);
}

TEST_P(SheetValues, NoNumberRowTakesATextThatIsNoNumberALevelCarries) {
    ASSERT_NO_FATAL_FAILURE(placeAndBuild());
    EditorObject* object = objectAt(placed);
    reopen = [&] { select(object); };
    // Where a click finds the placed object: at its place, or, for one drawn away from it (along
    // a path or its ground), where the pointer first finds it nearby.
    std::optional<V3> clicked;
    for (float d = 0.0f; d <= 300.0f && !clicked; d += 20.0f)
        for (float dy = -d; dy <= d && !clicked; dy += 20.0f)
            for (float dx = -d; dx <= d && !clicked; dx += (std::abs(dy) == d ? 20.0f : 2.0f * d))
                if (foundAt(object->position + V3(dx, dy, 0.0f)) == object)
                    clicked = object->position + V3(dx, dy, 0.0f);
    ASSERT_TRUE(clicked) << "no click within 300 units of the " << GetParam() << " finds it";
    typeNoNumberIntoEveryNumberRow(std::string("the sheet of a ") + GetParam());
    ASSERT_EQ(objectAt(placed), object);
    EXPECT_EQ(foundAt(*clicked), object) << "a click where the " << GetParam() << " was found finds it no more";
}

// Every row of the sheet that is typed into or switched takes a changed value, or the console
// says why not: a row whose value the class works out from its other rows whenever it is edited
// (a sweet's bobbing centre from its place, a danger area's colour from its type) would put its
// own back without a word, and is shown but not typed into.
TEST_P(SheetValues, ARowTypedIntoTakesTheValueOrSaysWhyNot) {
    ASSERT_NO_FATAL_FAILURE(placeAndBuild());
    EditorObject* object = objectAt(placed);
    select(object);
    // The rows of the sheet a designer types a value into or switches, by their place in it: a
    // change may build the sheet anew.
    const auto changeable = [this] {
        std::vector<GUIProperty*> out;
        for (GUIProperty* row : rows()) {
            Property* p = row->getProperty();
            if (!p || row->isReadOnly() || dynamic_cast<GUIPropertyPointer*>(row))
                continue;
            if (dynamic_cast<GUIPropertyBool*>(row) || changedText(p))
                out.push_back(row);
        }
        return out;
    };
    size_t changed = 0;
    for (size_t i = 0; i < changeable().size(); ++i) {
        GUIProperty* row = changeable()[i];
        const std::string name = rowName(row);
        Property* p = row->getProperty();
        const std::string before = p->value2string().c_str();
        const size_t lines = consoleLines().size();
        std::string given = "a click";
        if (auto* text = dynamic_cast<GUIPropertyEditable*>(row)) {
            given = *changedText(p);
            commit(text, given);
        } else {
            events->sendEvent(EVENT_CLICK, events.get(), row);
        }
        ASSERT_EQ(levelEditor()->getEdited(), object) << "'" << name << "' given " << given << " closes the sheet";
        GUIProperty* again = rowNamed(name);
        ASSERT_NE(again, nullptr) << "'" << name << "' is gone from the sheet";
        const std::string after = again->getProperty()->value2string().c_str();
        if (said(lines).find("Not set: ") != std::string::npos)
            continue;
        EXPECT_NE(after, before) << "'" << name << "' given " << given << " keeps " << before << " without a word";
        ++changed;
    }
    EXPECT_GT(changed, 0u);
}

INSTANTIATE_TEST_SUITE_P(, SheetValues, ::testing::ValuesIn(gametest::DESIGNER_CLASSES),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A grass strip dies with its ground, so the ground's row is never emptied: 0 typed into
// 'pTerrain' of a1's own first strip, and of a strip fresh from the class list, keeps the strip,
// its sheet and its ground, and the console says why. The level played, saved and read back
// holds every strip.
TEST_F(SheetValueTable, AStripsGroundIsNeverEmptiedAndTheStripStays) {
    const std::vector<EditorObject*> shipped = objectsOf("TerrainDeco");
    ASSERT_FALSE(shipped.empty());
    EditorObject* fresh = place("TerrainDeco");
    ASSERT_NE(fresh, nullptr);
    for (EditorObject* strip : {shipped.front(), fresh}) {
        SCOPED_TRACE(strip == fresh ? "the strip from the class list" : "a1's first strip");
        select(strip);
        GUIPropertyPointer* ground = nullptr;
        for (GUIPropertyPointer* row : rowsOf<GUIPropertyPointer>())
            if (rowName(row) == "pTerrain")
                ground = row;
        ASSERT_NE(ground, nullptr);
        const QelBase* before = static_cast<PropertyPointer*>(ground->getProperty())->get();
        ASSERT_NE(before, nullptr);
        const size_t lines = consoleLines().size();
        commit(ground, "0");
        EXPECT_FALSE(strip->pendingDelete);
        ASSERT_EQ(levelEditor()->getEdited(), strip);
        EXPECT_EQ(static_cast<PropertyPointer*>(ground->getProperty())->get(), before);
        EXPECT_NE(said(lines).find("Not set: 'pTerrain' names what its owner cannot do without, and cannot be emptied"),
                  std::string::npos)
            << said(lines);
    }
    const size_t strips = objectsOf("TerrainDeco").size();
    EXPECT_EQ(strips, shipped.size() + 1);
    EXPECT_EQ(playSaveAndReadBack(), "");
    EXPECT_EQ(objectsOf("TerrainDeco").size(), strips);
}

// --- Copies of an object whose rows name other objects -------------------------------------------

class SheetCopies : public SheetValues {
protected:
    // The rows that name another object (not a resource), looked up anew: a change may build the
    // sheet again.
    std::vector<GUIPropertyPointer*> objectRows() const {
        std::vector<GUIPropertyPointer*> out;
        for (GUIPropertyPointer* row : rowsOf<GUIPropertyPointer>())
            if (!(row->getProperty()->flags & PROP_RESOURCE))
                out.push_back(row);
        return out;
    }
    // Every level object and proxy the level's server knows lies in the level: below its root,
    // a proxy drawing an object that does too.
    void expectNothingInNoList(const std::string& when) const {
        const auto inLevel = [this](const QelBase* object) {
            while (object && object != env->server->root)
                object = object->parentObject();
            return object != nullptr;
        };
        for (const auto& [id, object] : env->server->objectMap) {
            if (object->pendingDelete)
                continue;
            if (IS_KIND_OF(object, EditorObject) || IS_KIND_OF(object, RenderProxy)) {
                EXPECT_TRUE(inLevel(object))
                    << when << ": a '" << object->getRuntimeClass()->typeName.c_str() << "' " << id << " is in no list";
            }
            if (auto* proxy = dynamic_cast<RenderProxy*>(object); proxy && proxy->pOwner) {
                EXPECT_TRUE(inLevel(proxy->pOwner))
                    << when << ": a proxy draws a '" << proxy->pOwner->getRuntimeClass()->typeName.c_str()
                    << "' that is in no list";
            }
        }
    }
    // The pointer over the object, as the event manager picks at each frame.
    void pointAt(const QelBase* object) {
        const auto* drawn = dynamic_cast<const Renderable*>(object);
        if (!drawn)
            return;
        level()->contextGame->mouseWorldPos = drawn->position;
        events->update(env.get());
        follow();
    }
};

// Each row that names another object is set with Ctrl+G to an object of each kind the level
// holds, and each time the object is copied with Ctrl+V and the pointer goes over the copy and
// over what it names. The copy names what its source names and makes nothing hidden: every level
// object is in the level, and the level is saved, read back with the same objects, pointed at
// and played.
TEST_P(SheetCopies, ACopyOfAnObjectThatNamesOthersIsWholeAndMakesNothingHidden) {
    const std::string sheet = std::string("the sheet of a ") + GetParam();
    ASSERT_TRUE(survives(sheet + " placed and built", [&] { placeAndBuild(); }));
    reopen = [&] {
        EditorObject* object = objectAt(placed);
        ASSERT_NE(object, nullptr);
        select(object);
    };
    for (size_t i = 0;; ++i) {
        reopen();
        if (i >= objectRows().size())
            break;
        const std::string name = rowName(objectRows()[i]);
        for (QelBase* target : objectsOfEachKind()) {
            const std::string what =
                sheet + ", '" + name + "' set to a '" + target->getRuntimeClass()->typeName.c_str() + "' and copied";
            reopen();
            GUIPropertyPointer* row = objectRows()[i];
            pick(row, target);
            if (static_cast<PropertyPointer*>(objectRows()[i]->getProperty())->get() != target)
                continue;
            EditorObject* owner = objectAt(placed);
            if (!survives(what, [&] { pressKey(owner, key::DIK_V, QelInput::MOD_CTRL); }))
                return;
            QelBase* copy = owner->bUnduplicatable ? nullptr : static_cast<QelBase*>(owner->next);
            if (copy) {
                ASSERT_EQ(copy->getRuntimeClass(), owner->getRuntimeClass()) << what;
                std::unique_ptr<PropertyContainer> properties(copy->getProperties());
                for (BasicLink* node = properties->firstChild; node; node = node->next) {
                    // What names the copied object itself names its copy, unless copies keep it raw.
                    auto* pointer = dynamic_cast<PropertyPointer*>(static_cast<QelBase*>(node));
                    if (pointer && pointer->name == name.c_str()) {
                        const bool ownCopy = target == owner && !(pointer->flags & PROP_RAWPOINTER);
                        EXPECT_EQ(pointer->get(), ownCopy ? copy : target) << what << ": the copy names another object";
                    }
                }
            }
            expectNothingInNoList(what);
            if (!survives(what + ", then pointed at", [&] {
                    pointAt(copy);
                    pointAt(target);
                }))
                return;
        }
    }
    const std::map<std::string, size_t> designed = objectCounts();
    std::string refusal;
    ASSERT_TRUE(
        survives(sheet + " with its copies played, saved and read back", [&] { refusal = playSaveAndReadBack(); }));
    ASSERT_EQ(refusal, "") << sheet << " with its copies";
    EXPECT_EQ(objectCounts(), designed) << "the level read back holds other objects than the designer placed";
    expectNothingInNoList(sheet + " read back");
    ASSERT_TRUE(survives(sheet + " read back and pointed at", [&] {
        for (const auto& [id, object] : env->server->objectMap)
            if (object->getRuntimeClass()->typeName == GetParam())
                pointAt(object);
    }));
    ASSERT_TRUE(survives(sheet + " read back and played", [&] { EXPECT_EQ(playSaveAndReadBack(), ""); }));
}

INSTANTIATE_TEST_SUITE_P(, SheetCopies, ::testing::ValuesIn(gametest::DESIGNER_CLASSES),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// --- The level's own sheet (F2), the editor's (F3) and the construct calls of the class list (F1)

class OwnSheetValues : public SheetValueTable, public ::testing::WithParamInterface<int> {};

TEST_P(OwnSheetValues, NoValueTypedPickedOrSwitchedEndsTheProgramOrMakesTheLevelUnreadable) {
    const int sheetKey = GetParam();
    reopen = [&] {
        press(sheetKey);
        ASSERT_NE(levelEditor()->getEdited(), nullptr);
    };
    prepare = [&] { openShippedLevelAgain(); };
    pressEveryRow(sheetKey == DIK_F2 ? "the level's own sheet" : "the editor's own sheet");
}

INSTANTIATE_TEST_SUITE_P(, OwnSheetValues, ::testing::Values(DIK_F2, DIK_F3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == DIK_F2 ? "Level" : "Editor");
                         });

// The level's own sheet (F2) and the editor's (F3).
class OwnNumberRows : public SheetValueTable, public ::testing::WithParamInterface<int> {};

TEST_P(OwnNumberRows, NoNumberRowTakesATextThatIsNoNumberALevelCarries) {
    const int sheetKey = GetParam();
    reopen = [&] { press(sheetKey); };
    const V3 view = level()->contextGame->getBlender()->position;
    EXPECT_GT(typeNoNumberIntoEveryNumberRow(sheetKey == DIK_F2 ? "the level's own sheet" : "the editor's own sheet"),
              0u);
    EXPECT_EQ(level()->contextGame->getBlender()->position, view);
}

INSTANTIATE_TEST_SUITE_P(, OwnNumberRows, ::testing::Values(DIK_F2, DIK_F3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == DIK_F2 ? "Level" : "Editor");
                         });

// A value typed into a row and left there without Return is taken by Ctrl+Alt+S before the level
// is saved, and by the grave key before it is played, as a click elsewhere takes it: the saved
// level read back, and the level in play, hold it. One that the row refuses is said with its
// reason, and the level keeps its value.
TEST_F(SheetValueTable, AValueTypedWithoutReturnIsSavedAndPlayed) {
    const double shipped = level()->parTime;
    const std::string kept = Property::formatDecimal(shipped).c_str();
    const struct {
        const char* typed;
        double after;
        std::string said; // empty: no refusal
    } cases[] = {
        {"240", 240.0, ""},
        {"nan", shipped, "Not set: 'parTime' is not a number; kept " + kept},
    };
    for (const bool save : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (save ? ", then Ctrl+Alt+S" : ", then the grave key"));
            openShippedLevelAgain();
            press(DIK_F2);
            GUIPropertyEditable* parTime = nullptr;
            for (GUIPropertyEditable* row : rowsOf<GUIPropertyEditable>())
                if (rowName(row) == "parTime")
                    parTime = row;
            ASSERT_NE(parTime, nullptr);
            typeKeys(parTime, c.typed);
            ASSERT_TRUE(parTime->bEditing);
            const size_t lines = consoleLines().size();
            if (save) {
                press(DIK_S, QelInput::MOD_CTRL_ALT);
                const MyServer* saved = env->server;
                press(DIK_L, QelInput::MOD_CTRL_ALT);
                ASSERT_NE(env->server, saved) << "the saved level was not read back:\n" << said(lines);
            } else {
                ASSERT_TRUE(switchTo(false));
            }
            EXPECT_EQ(level()->parTime, c.after);
            if (c.said.empty()) {
                EXPECT_EQ(said(lines).find("Not set"), std::string::npos) << said(lines);
            } else {
                EXPECT_NE(said(lines).find(c.said), std::string::npos) << said(lines);
            }
        }
    }
}

TEST_F(SheetValueTable, NoArgumentOfAConstructCallEndsTheProgramOrMakesTheLevelUnreadable) {
    reopen = [&] {
        press(DIK_F1);
        level()->contextGame->mouseWorldPos = besideThePig();
    };
    prepare = [&] { openShippedLevelAgain(); };
    // Each entry's call gets its arguments, then Ctrl+X on the call's row runs the call and
    // places the object at the mouse beside the pig.
    const auto runWith = [&](const std::function<void(GUIProperty * argument)>& give) {
        return [&, give](size_t i) {
            GUIPropertyRPC* call = rowsOf<GUIPropertyRPC>()[i];
            for (GUIProperty* argument : rows())
                if (argument->parentObject() == call)
                    give(argument);
            events->setFocus(call);
            setKeys({DIK_X}, {}, QelInput::MOD_CTRL);
            events->sendEvent(EVENT_KEY, events.get(), call);
            setKeys({});
        };
    };
    for (const std::string& text : MISTYPED_TEXTS) {
        const RowAction typed = runWith([&](GUIProperty* argument) {
            if (auto* editable = dynamic_cast<GUIPropertyEditable*>(argument))
                commit(editable, text);
        });
        if (!round<GUIPropertyRPC>("the class list's construct calls given " + shown(text), typed))
            return;
    }
    const RowAction picked = runWith([&](GUIProperty* argument) {
        if (auto* pointer = dynamic_cast<GUIPropertyPointer*>(argument))
            for (QelBase* object : objectsOfEachKind())
                pick(pointer, object);
    });
    round<GUIPropertyRPC>("the class list's construct calls given, with Ctrl+G, every kind of object", picked);
}
