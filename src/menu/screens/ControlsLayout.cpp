/*
 * Builds the key items of a controls page from one table, so the pages share captions and
 * positions and differ only in which key of each pair an item is bound to.
 */
#include "menu/screens/ControlsLayout.h"

#include "app/Global.h"
#include "language/Language.h"
#include "menu/items/MenuKey.h"
#include "scene/Context.h"

namespace ControlsLayout {

void addKeyItems(Context* page, int column) {
    struct Row {
        Language::StringsEnum caption;
        float x, y;
        HSTblock::Control control;
        int captionLocation;
    };
    static const Row rows[] = {
        {Language::CONTROLSUP, -104.0f, 100.0f, HSTblock::CONTROL_UP, 4},
        {Language::CONTROLSDOWN, -104.0f, 50.0f, HSTblock::CONTROL_DOWN, 4},
        {Language::CONTROLSLEFT, -104.0f, 0.0f, HSTblock::CONTROL_LEFT, 4},
        {Language::CONTROLSRIGHT, -104.0f, -50.0f, HSTblock::CONTROL_RIGHT, 4},
        {Language::CONTROLSFIRE, 104.0f, 100.0f, HSTblock::CONTROL_FIRE, 6},
        {Language::CONTROLSALTFIRE, 104.0f, 50.0f, HSTblock::CONTROL_ALTFIRE, 6},
        {Language::CONTROLSMAP, 104.0f, 0.0f, HSTblock::CONTROL_MAP, 6},
    };
    for (const Row& row : rows) {
        // The settings keep a control's two keys side by side, at 2c and 2c + 1 for control c. The
        // column must therefore be 0 or 1; a 2 would bind the item to the next control's key. The
        // item receives the entry's address.
        auto* item = new MenuKey(row.x, row.y, 0.0f, qelText(row.caption), qelText(Language::CONTROLSHINT),
                                 &global->hst.keys[2 * row.control + column]);
        page->add(item);
        item->captionLocation = row.captionLocation;
        item->setWidth(192);
    }
}

} // namespace ControlsLayout
