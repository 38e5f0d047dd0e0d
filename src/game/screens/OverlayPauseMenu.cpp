/*
 * Builds the pause menu in the constructor and runs it from tickContents. Keyboard choice has no
 * selection state of its own: the movement keys move the mouse pointer onto an entry, and the
 * entry's bHover then marks it as chosen, so mouse and keys share one path. Activating an entry
 * closes the overlay, sets the role's state or pushes the options screen.
 */
#include "game/screens/OverlayPauseMenu.h"

#include "app/ControlKeys.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuGroup.h"
#include "menu/screens/ContextOptions.h"
#include "net/NetRole.h"
#include "scene/Camera.h"

U3_IMPLEMENT_CLASS_ID(OverlayPauseMenu, 0x058a88f5u, ContextOverlay, BasicLink)

OverlayPauseMenu::OverlayPauseMenu() {
    panel = new MenuGroup(0.0f, 0.0f, 0.0f, qelTextIfLoaded(Language::PAUSED), 384.0f, 384.0f, false);
    add(panel);
    const auto button = [this](float y, Language::StringsEnum caption, const UString& tooltip) {
        auto* b = new MenuButton(0.0f, y, 0.0f, qelTextIfLoaded(caption), tooltip);
        add(b);
        return b;
    };
    // The heights run from top to bottom in the same sequence as the order array in tickContents;
    // a new or moved entry must be changed in both places.
    resumeItem = button(100.0f, Language::RESUME, qelTextIfLoaded(Language::RESUMEHINT));
    restartItem = button(25.0f, Language::RESTART, qelTextIfLoaded(Language::RESTARTHINT));
    quitItem = button(-25.0f, Language::QUITGAME, qelTextIfLoaded(Language::QUITGAMEHINT));
    optionsItem = button(-100.0f, Language::OPTIONSDOTS, UString());
    movePointerTo(resumeItem);
}

OverlayPauseMenu::~OverlayPauseMenu() {}

// Does nothing without a camera or input. The entry's place is converted from world to screen
// units because mousePos is in screen units, and the pointer's own z is kept.
void OverlayPauseMenu::movePointerTo(MenuButton* item) {
    if (!item || !pCamera || !qel || !qel->input)
        return;
    const V3 screen = pCamera->worldToScreen(item->position.x + 110.0f, item->position.y, item->position.z);
    qel->input->mousePos = V3(screen.x, screen.y, qel->input->mousePos.z);
}

void OverlayPauseMenu::tickContents(double time, double dt) {
    if (qel && qel->input)
        qel->input->bUngrabAtEdge = true;
    ContextOverlay::tickContents(time, dt);

    // Neighbours in this array are neighbours for the movement keys: with index 1 hovered, down
    // moves to index 2 and up to index 0.
    MenuButton* const order[] = {resumeItem, restartItem, quitItem, optionsItem};
    const auto hovered = [&]() -> int {
        for (int i = 0; i < 4; ++i)
            if (order[i]->bHover)
                return i;
        // With no entry hovered, either direction starts again at the resume entry.
        return -1;
    };
    if (isControlPressed(HSTblock::CONTROL_DOWN) || isControlPressed(HSTblock::CONTROL_RIGHT)) {
        const int i = hovered();
        // The last entry does not wrap to the first.
        if (i < 0)
            movePointerTo(resumeItem);
        else if (i < 3)
            movePointerTo(order[i + 1]);
    }
    if (isControlPressed(HSTblock::CONTROL_UP) || isControlPressed(HSTblock::CONTROL_LEFT)) {
        const int i = hovered();
        // The first entry does not wrap to the last.
        if (i < 0)
            movePointerTo(resumeItem);
        else if (i > 0)
            movePointerTo(order[i - 1]);
    }

    const bool use = isControlPressed(HSTblock::CONTROL_FIRE);
    // The use key counts just for the entry under the pointer, while a press reported by the
    // button itself counts without it.
    const auto activated = [use](MenuButton* item) { return item->wasPressed() || (item->bHover && use); };
    NetRole* role = NetRole::current();
    if (activated(resumeItem))
        bCloseRequested = true;
    // Without a current role, restarting and quitting do nothing. Neither requests the overlay's
    // closing here; they leave the rest to whatever acts on roleState.
    if (activated(restartItem) && role)
        role->roleState = ROLE_RESTART;
    if (activated(quitItem) && role)
        role->roleState = ROLE_USERQUIT;
    if (activated(optionsItem) && global && global->contextManager) {
        // The stack owns it; closing it shows the level with this menu again.
        auto* options = new ContextOptions();
        options->bDeleteWhenClosed = true;
        global->contextManager->push(options);
    }
}

void OverlayPauseMenu::renderContents() {
    ContextOverlay::renderContents();
    // The pointer over the menu: the level screen hides the stack's own pointer.
    ContextManager* stack = ContextManager::ofApplication();
    if (stack && stack->pointerLayer)
        stack->pointerLayer->doRender();
}
