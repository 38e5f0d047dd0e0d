#pragma once
// Key placeholders in hint texts: "#ESC#" and the seven controls become the names of the keys
// bound to them, each in blue.
#include <cstdint>

#include "engine/UString.h"
#include "language/Language.h"

// The seven controls in the order of their bindings: left, right, up, down, fire, alternate
// fire, map.
enum { HINT_CONTROL_COUNT = 7 };

// Replaces every placeholder of `text`, in the order "#ESC#", "#LEFT#", "#RIGHT#", "#UP#",
// "#DOWN#", "#FIRE#", "#ALTFIRE#", "#MAP#", with the name of its key: key code 1 for "#ESC#",
// else the control's primary binding. A binding outside the key codes names no key (empty).
UString replaceKeyPlaceholders(const UString& text, const int32_t (&bindings)[HINT_CONTROL_COUNT],
                               const UString (&keyNames)[Language::KEY_NAME_COUNT]);
// The same with the input service's key names.
UString replaceKeyPlaceholders(const UString& text, const int32_t (&bindings)[HINT_CONTROL_COUNT]);
