/*
 * Gathers dismiss key presses on every tick but turns them, or a close request, into finished only
 * on a network tick; drawing starts with the current controller's level.
 */
#include "game/world/ContextOverlay.h"

#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/world/GameController.h"
#include "net/NetRole.h"

U3_IMPLEMENT_CLASS_ID(ContextOverlay, 0x7ecaa5e7u, Context, BasicLink)

ContextOverlay::ContextOverlay() {}

ContextOverlay::~ContextOverlay() {}

void ContextOverlay::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    // A key already held when the overlay opens does not count, and the latch keeps a press that
    // falls between network ticks.
    if (const QelInput* input = qel ? qel->input : nullptr)
        for (int32_t k : {dismissKey1, dismissKey2})
            if (k > 0 && k < key::KEY_COUNT && input->keys[k] && !input->oldKeys[k])
                dismissPressed = true;
    // Every peer decides in the same network tick.
    NetRole* role = NetRole::current();
    if (role && role->bNetworkTick && (bCloseRequested || dismissPressed))
        finished = true;
}

void ContextOverlay::renderContents() {
    renderLevel();
    Context::renderContents();
}

void ContextOverlay::construct() {}

void ContextOverlay::setDismissControl(int control) {
    // Cleared first, so a control out of range or a missing global leaves no dismiss key, not even
    // the default 1.
    dismissKey1 = 0;
    dismissKey2 = 0;
    if (!global || control < 0 || control >= HSTblock::CONTROL_COUNT)
        return;
    const auto inTable = [](int32_t k) { return k > 0 && k < key::KEY_COUNT ? k : 0; };
    // Bindings lie in pairs: control 3 reads keys[6] and keys[7].
    dismissKey1 = inTable(global->hst.keys[2 * control]);
    dismissKey2 = inTable(global->hst.keys[2 * control + 1]);
}

void ContextOverlay::renderLevel() {
    if (GameController* controller = GameController::current())
        controller->doRender();
}
