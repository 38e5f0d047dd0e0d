#include "game/editor/GUIPropertyEditable.h"

#include "engine/Qel.h"
#include "menu/items/GUIeditbox.h"
#include "menu/items/GUItheme.h"
#include "object/Event.h"
#include "object/Property.h"
#include "scene/EventManager.h"

namespace {

const int BOX_WIDTH = 100;

} // namespace

GUIPropertyEditable::GUIPropertyEditable(Property* shown) : GUIProperty(shown) {
    editBox = new GUIeditbox(theme, BOX_WIDTH);
    addChild(editBox);
    setChildrenInactive(true);
}

bool GUIPropertyEditable::onEvent(Event* event) {
    if (event->code != EVENT_FOCUS_GAINED)
        return GUIProperty::onEvent(event);
    openEdit();
    return true;
}

bool GUIPropertyEditable::onBubbleEvent(Event* event) {
    if (event->code == EVENT_VALUE_CHANGED && event->source == editBox)
        commitEdit();
    return GUIProperty::onBubbleEvent(event);
}

void GUIPropertyEditable::layout(V3& at, int rowWidth) {
    GUIProperty::layout(at, rowWidth);
    placeBox();
}

void GUIPropertyEditable::placeBox() {
    // The box is as tall as the theme's line, twice a row's name line: drawn on a row of the plain
    // height it would reach over the row below, which is drawn after it and hides the typed text.
    editBox->position = V3((float)((width - editBox->width) / 2), (float)(-height / 2 + editBox->height / 2), 0.0f);
    editBox->updateVisuals();
}

void GUIPropertyEditable::openEdit() {
    if (isReadOnly() || bEditing)
        return;
    bEditing = true;
    setChildrenInactive(false);
    // Editing starts from an empty field, not from the current value.
    editBox->text.clear();
    editBox->caret = 0;
    setSize(width, ROW_HEIGHT + editBox->height);
    placeBox();
    if (qel && qel->eventManager)
        qel->eventManager->setFocus(editBox);
    sendChange();
}

void GUIPropertyEditable::commitEdit() {
    if (isReadOnly() || !bEditing)
        return;
    bEditing = false;
    setChildrenInactive(true);
    if (!editBox->text.empty())
        applyText(editBox->text);
    setSize(width, ROW_HEIGHT);
    sendChange();
}

void GUIPropertyEditable::applyText(const UString& text) {
    if (const UString why = property->string2value(text); !why.empty())
        sayNotSet(why);
}
