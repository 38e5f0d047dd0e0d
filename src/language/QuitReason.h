#pragma once
// The text that tells why a network role ended, by its end state.
#include <cstdint>

#include "language/Language.h"

// 1 user quit, 2 disconnected, 3 game over, 4 playback finished, 7 emergency exit; every other
// state (0 running, 5 level won, 6 level restarted among them) has no reason of its own.
Language::StringsEnum quitReasonId(int32_t endState);
