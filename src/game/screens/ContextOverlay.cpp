/*
 * Closes an overlay in two steps: a dismiss key is latched in whichever frame it goes down, and
 * finished is set only in a frame with a network tick, so a press between ticks is not lost.
 */
#include "game/screens/ContextOverlay.h"

#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/world/GameController.h"
#include "net/NetRole.h"

U3_IMPLEMENT_CLASS_ID(ContextOverlay, 0x7ecaa5e7u, Context, BasicLink)

ContextOverlay::ContextOverlay() {}

ContextOverlay::~ContextOverlay() {}

void ContextOverlay::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    // Comparing with oldKeys means a key already held when the overlay opens does not dismiss it.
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
    if (GameController* controller = GameController::current())
        controller->doRender();
    Context::renderContents();
}
