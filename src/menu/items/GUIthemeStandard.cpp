#include "menu/items/GUIthemeStandard.h"

#include "app/Global.h"
#include "engine/Log.h"
#include "menu/items/GUIitem.h"

namespace {

// The texture of each style; style 0 has none.
const char* const styleTextures[] = {
    nullptr,
    "gui-invisible",
    "gui-standard-generic",
    "gui-standard-thickframe",
    "gui-standard-thinframe",
    "gui-standard-groove",
    "gui-standard-panel-bevelinner",
    "gui-standard-editbox",
    "gui-standard-button",
    "gui-standard-button-nogroove",
    "gui-standard-tab",
    "gui-standard-tab-selected",
};

const int STYLE_THICK_FRAME = 3;
const int STYLE_TAB = 10;
const int STYLE_TAB_SELECTED = 11;

} // namespace

GUIthemeStandard::GUIthemeStandard() {
    itemHeight = 20;
    captionSpacing = 3;
    frameWidth = 1;
    borderLeft = borderTop = borderRight = borderBottom = 5;
    QEL_ASSERT(global && global->fontSmall);
    font = global->fontSmall;
}

GUIthemeStandard::~GUIthemeStandard() = default;

void GUIthemeStandard::setStyle(GUIitem* item, int style) {
    if (style < 0 || style >= (int)(sizeof(styleTextures) / sizeof(styleTextures[0])))
        unhandledStyle(__FILE__, __LINE__);
    if (!styleTextures[style])
        return; // no frame at all
    if (style == STYLE_TAB || style == STYLE_TAB_SELECTED) {
        // A tab's frame is open at the bottom: its corners differ from the square frames'.
        item->borderLeft = 10;
        item->borderTop = 5;
        item->borderRight = 5;
        item->borderBottom = 10;
    }
    giveTexture(item, styleTextures[style]);
    // The thick frame alone is two units wide; the theme's default stays for every other item.
    if (style == STYLE_THICK_FRAME)
        item->frameWidth = 2;
}
