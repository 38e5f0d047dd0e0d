/*
 * Folds and unfolds a group of child rows: a click flips bExpanded and sends a change, and the
 * next layout switches the children on or off and stacks them.
 */
#include "game/editor/GUIPropertyContainer.h"

#include "object/Event.h"

namespace {

const int INDENT = 10;

} // namespace

GUIPropertyContainer::GUIPropertyContainer(Property* shown) : GUIProperty(shown) {
    color = UColor(192, 255, 255, 255);
    prefix = UString("\x05\x20");
}

bool GUIPropertyContainer::onEvent(Event* event) {
    if (event->code != EVENT_CLICK)
        return GUIProperty::onEvent(event);
    bExpanded = !bExpanded;
    sendChange();
    return true;
}

void GUIPropertyContainer::layout(V3& at, int rowWidth) {
    GUIProperty::layout(at, rowWidth);
    setChildrenInactive(!bExpanded);
    if (!bExpanded)
        return;
    // The children hang right below the row in its own coordinates, indented on the left.
    V3 childAt((float)(INDENT / 2), (float)(-height / 2), 0.0f);
    const float top = childAt.y;
    for (BasicLink* node = firstChild; node; node = node->next) {
        if (node->pendingDelete)
            continue;
        if (auto* row = dynamic_cast<GUIProperty*>(static_cast<QelBase*>(node)))
            row->layout(childAt, rowWidth - INDENT);
    }
    // Two plain rows under a row of height 10 take childAt.y from -5 to -25, so at.y drops by 20
    // beyond the row's own height.
    at.y -= top - childAt.y;
}
