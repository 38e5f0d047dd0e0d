/*
 * Answers whether a game control or a single key is down, or went down since the previous input
 * state. Controls are looked up in the key bindings of the global settings, then tested against
 * the current and old key arrays of the engine's input. Without an engine or input every answer is
 * false.
 */
#include "app/ControlKeys.h"

#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"

namespace {

// Whether either binding of the control passes the test on a valid key number.
template <typename KeyTest>
bool anyBinding(int control, KeyTest test) {
    const QelInput* input = qel ? qel->input : nullptr;
    if (!input || !global)
        return false;
    for (int i = 0; i < 2; ++i) {
        // Each control owns two neighbouring entries: control 3 uses 6 and 7. Zero or an
        // out-of-range number is skipped before it can index the key arrays.
        const int k = global->hst.keys[2 * control + i];
        if (k > 0 && k < key::KEY_COUNT && test(*input, k))
            return true;
    }
    return false;
}

} // namespace

bool isControlHeld(int control) {
    return anyBinding(control, [](const QelInput& input, int k) { return input.keys[k] != 0; });
}

bool isControlPressed(int control) {
    return anyBinding(control, [](const QelInput& input, int k) { return input.keys[k] && !input.oldKeys[k]; });
}

bool isKeyHeld(int key) {
    const QelInput* input = qel ? qel->input : nullptr;
    return input && key > 0 && key < key::KEY_COUNT && input->keys[key] != 0;
}

bool isKeyPressed(int key) {
    const QelInput* input = qel ? qel->input : nullptr;
    return input && key > 0 && key < key::KEY_COUNT && input->keys[key] && !input->oldKeys[key];
}
