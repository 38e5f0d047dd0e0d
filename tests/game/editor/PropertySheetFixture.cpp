/*
 * Sets up a headless level with an application object and one sheet, then plays input on property
 * rows by sending events through the level's event manager. Keys and characters go to whatever
 * holds the focus, so a test focuses or clicks a row first. Value changes bubble up to the sheet,
 * whose record tells a click's outcome.
 */
#include "PropertySheetFixture.h"

#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/MyGlobal.h"
#include "game/editor/GUIProperty.h"
#include "menu/items/GUIthemeStandard.h"
#include "object/Event.h"
#include "object/Property.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace sheettest {

bool Sheet::onBubbleEvent(Event* event) {
    if (event->code == EVENT_VALUE_CHANGED)
        changes.push_back(event->source);
    return Context::onBubbleEvent(event);
}

void PropertySheetTest::SetUp() {
    HeadlessLevel::SetUp();
    application = std::make_unique<MyGlobal>();
    global = application.get();
    global->fontSmall = addFont("fontSmall");
    global->fontMedium = static_cast<FontQuad*>(resources->find("fontMedium", true));
    // The standard theme's row and edit-box frames come with the headless level.
    global->themeStandard = std::make_shared<GUIthemeStandard>();
    sheet = new Sheet();
}

void PropertySheetTest::TearDown() {
    // Focus and hover are cleared while their targets still exist, before the sheet is deleted.
    events->setFocus(nullptr);
    events->pUnderMouse.set(nullptr);
    delete sheet;
    sheet = nullptr;
    // Rows are built on pointers into this tree, so it goes after the sheet.
    tree.reset();
    global->themeStandard.reset();
    global = nullptr;
    application.reset();
    HeadlessLevel::TearDown();
}

void PropertySheetTest::attach(GUIProperty* row, GUIProperty* parentRow) {
    if (parentRow)
        parentRow->addChild(row);
    else
        sheet->add(row);
}

bool PropertySheetTest::click(QelBase* target) {
    focus(target);
    // Counted after the focus move, so a change noted while another row loses focus is not
    // credited to the click.
    const size_t before = sheet->changes.size();
    events->sendEvent(EVENT_CLICK, events.get(), target);
    return sheet->changes.size() > before;
}

void PropertySheetTest::focus(QelBase* target) { events->setFocus(target); }

bool PropertySheetTest::key(int keyNumber, int modifiers) {
    setKeys({keyNumber}, {}, modifiers);
    QelBase* target = events->pFocus.get();
    if (target)
        events->sendEvent(EVENT_KEY, events.get(), target);
    setKeys({});
    // True means something had the focus, not that it used the key.
    return target != nullptr;
}

void PropertySheetTest::type(const std::string& text) {
    QelInput& input = engine.input();
    for (char c : text) {
        // One key number serves for every character; typedChar carries the real one.
        setKeys({key::DIK_A});
        input.typedKey = key::DIK_A;
        input.typedChar = c;
        if (QelBase* target = events->pFocus.get())
            events->sendEvent(EVENT_KEY, events.get(), target);
        input.typedKey = 0;
        input.typedChar = 0;
        setKeys({});
    }
}

Property* PropertySheetTest::childNamed(Property* list, const std::string& name) {
    // Searches direct children only; the first match wins.
    for (BasicLink* node = list->firstChild; node; node = node->next)
        if (static_cast<Property*>(node)->name == name.c_str())
            return static_cast<Property*>(node);
    return nullptr;
}

} // namespace sheettest
