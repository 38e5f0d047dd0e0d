/*
 * Sets the sizes and font once at construction, then maps style numbers to one of two textures or
 * to none.
 */
#include "menu/items/GUIthemeMinimal.h"

#include "app/Global.h"
#include "engine/Log.h"

GUIthemeMinimal::GUIthemeMinimal() {
    itemHeight = 10;
    captionSpacing = 1;
    frameWidth = 0;
    borderLeft = borderTop = borderRight = borderBottom = 3;
    QEL_ASSERT(global && global->fontTiny);
    font = global->fontTiny;
}

GUIthemeMinimal::~GUIthemeMinimal() = default;

void GUIthemeMinimal::setStyle(GUIitem* item, int style) {
    // The range matches the standard theme's twelve styles, so a number valid there is accepted
    // here too.
    if (style < 0 || style > 11)
        unhandledStyle(__FILE__, __LINE__);
    if (style == 0)
        return; // no frame at all
    giveTexture(item, style == 1 ? "gui-invisible" : "gui-minimal-generic");
}
