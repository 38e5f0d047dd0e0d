#include "game/editor/GUIProperty.h"

#include <algorithm>

#include "app/Global.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/editor/Editor.h"
#include "game/world/GameController.h"
#include "menu/items/GUIthemeStandard.h"
#include "object/Event.h"
#include "object/Property.h"
#include "render/FontQuad.h"
#include "scene/EventManager.h"

namespace {

const int STYLE_BUTTON = 8;

GUItheme* standardTheme() {
    QEL_ASSERT(global && global->themeStandard);
    return global->themeStandard.get();
}

} // namespace

GUIProperty::GUIProperty(Property* shown) : GUIitem(standardTheme(), STYLE_BUTTON) {
    property.set(shown);
    setSize(width, ROW_HEIGHT);
    font = global->fontMedium;
}

GUIProperty::~GUIProperty() = default;

bool GUIProperty::isReadOnly() const {
    const Property* p = property.get();
    return !p || (p->flags & PROP_NOEDIT);
}

void GUIProperty::layout(V3& at, int rowWidth) {
    setSize(rowWidth, height);
    position = V3(at.x, at.y - (float)(height / 2), at.z);
    updateVisuals();
    at.y -= (float)height;
}

void GUIProperty::render() {
    if (bHidden)
        return;
    // The box and the children first: a text row's open box is drawn under its own texts, which
    // stay on the row's name line above the box.
    GUIitem::render();
    Property* p = property.get();
    if (!p || !font)
        return;
    // The texts fill the top ROW_HEIGHT units of the row (the whole of an idle row, the half
    // above an open box), shrunk when the font is taller: rows stacked one below the other stay
    // readable whatever the font's size.
    const float scale = font->maxHeight > ROW_HEIGHT ? (float)ROW_HEIGHT / (float)font->maxHeight : 1.0f;
    const float textTop = (float)(height / 2) - ((float)ROW_HEIGHT - scale * (float)font->maxHeight) / 2.0f;
    const UColor white(255, 255, 255, 255);
    Renderable at;
    at.bSkipVisibility = true;
    at.postXform = xform;
    at.color = white;
    at.scale = V3(scale, scale, 1.0f);
    // The value keeps its room on the right and the name takes what is left, a third of the row
    // at the least; whichever does not fit ends in "...", so that the two never run into one
    // another.
    const UString value = p->value2string();
    const int room = static_cast<int>(static_cast<float>(width - 2 * TEXT_MARGIN) / scale);
    const int gap = font->getTextSize(" ").width;
    const int nameRoom = std::max(room - font->getTextSize(value).width - gap, room / 3);
    const UString name = prefix + p->name;
    at.position = V3((float)(-width / 2 + TEXT_MARGIN), textTop, 0.0f);
    at.updateVisuals();
    font->drawClipped(&at, 0, name, nameRoom);
    at.position = V3((float)(width / 2 - TEXT_MARGIN), textTop, 0.0f);
    at.updateVisuals();
    font->drawClipped(&at, FONT_RIGHT, value, room - std::min(font->getTextSize(name).width, nameRoom) - gap);
}

void GUIProperty::sendChange() {
    if (qel && qel->eventManager) {
        qel->eventManager->sendEvent(EVENT_VALUE_CHANGED, this, nullptr);
        return;
    }
    Event event;
    event.code = EVENT_VALUE_CHANGED;
    event.source = this;
    QelBase::deliverEvent(&event, this);
}

void GUIProperty::sayNotSet(const UString& why, const char* kept) {
    Property* p = property.get();
    qelConsole("Not set: %s; kept %s", why.c_str(), kept ? kept : p ? p->value2string().c_str() : "nothing");
}

Editor* GUIProperty::findEditor() {
    if (QelBase* found = findAncestorOfKind(Editor::classDescriptor()))
        return static_cast<Editor*>(found);
    GameController* GC = GameController::current();
    if (GC && GC->editor && GC->editor->getRuntimeClass()->isKindOf(Editor::classDescriptor()))
        return static_cast<Editor*>(GC->editor);
    return nullptr;
}

bool GUIProperty::ctrlPressed(int keyNumber) {
    const QelInput* input = qel ? qel->input : nullptr;
    return input && input->modifiers == QelInput::MOD_CTRL && input->keys[keyNumber] && !input->oldKeys[keyNumber];
}
