/*
 * Flattens a menu page into one text line per child by walking its linked list in order, naming
 * each widget through runtime type checks and appending the properties its kind carries, so a
 * change of order shows up in a comparison as well.
 */
#include "ScreenLayout.h"

#include <cmath>

#include "engine/UString.h"
#include "menu/items/MenuBool.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MenuButtonURL.h"
#include "menu/items/MenuEnum.h"
#include "menu/items/MenuGroup.h"
#include "menu/items/MenuInt.h"
#include "menu/items/MenuKey.h"
#include "menu/items/MenuVolume.h"
#include "render/RenderableText.h"
#include "render/Skin.h"
#include "scene/Context.h"

namespace u3test {

namespace {

// The first matching cast wins, so a derived class must be tested before its base: with MenuItem
// first, the back button would be reported as "MenuItem".
std::string kindOf(QelBase* child) {
    if (dynamic_cast<MenuKey*>(child))
        return "MenuKey";
    if (dynamic_cast<MenuVolume*>(child))
        return "MenuVolume";
    if (dynamic_cast<MenuEnum*>(child))
        return "MenuEnum";
    if (dynamic_cast<MenuInt*>(child))
        return "MenuInt";
    if (dynamic_cast<MenuBool*>(child))
        return "MenuBool";
    if (dynamic_cast<MenuButtonQuit*>(child))
        return "MenuButtonQuit";
    if (dynamic_cast<MenuButtonURL*>(child))
        return "MenuButtonURL";
    if (dynamic_cast<MenuButton*>(child))
        return "MenuButton";
    if (dynamic_cast<MenuItem*>(child))
        return "MenuItem";
    if (dynamic_cast<MenuGroup*>(child))
        return "MenuGroup";
    if (dynamic_cast<RenderableText*>(child))
        return "Text";
    // An unlisted type still gets a line, so an unexpected child shows up in the comparison.
    return "other";
}

} // namespace

std::vector<std::string> describeLayout(Context* page) {
    std::vector<std::string> lines;
    for (BasicLink* node = page->firstChild; node; node = node->next) {
        // Unchecked cast: every link in the page's list must be a QelBase.
        QelBase* child = static_cast<QelBase*>(node);
        std::string line = kindOf(child);
        if (auto* r = dynamic_cast<Renderable*>(child))
            line += formatString(" %g,%g", r->position.x, r->position.y);
        if (auto* item = dynamic_cast<MenuItem*>(child)) {
            // The width is rounded before the comparison, so 255.6 counts as 256 and is left out;
            // an item without a skin shows no width either.
            if (item->pSkin && std::lround(item->pSkin->width) != 256)
                line += formatString(" w%ld", std::lround(item->pSkin->width));
            line += formatString(" @%d", item->captionLocation);
            if (item->bDisabled)
                line += " disabled";
            // An empty caption leaves a trailing space, which an expected line must contain.
            line += " " + item->caption;
        } else if (auto* group = dynamic_cast<MenuGroup*>(child)) {
            if (group->pSkin)
                line += formatString(" %gx%g", group->pSkin->width, group->pSkin->height);
            line += " " + group->caption;
        } else if (auto* text = dynamic_cast<RenderableText*>(child)) {
            line += " " + text->text;
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace u3test
