/*
 * Maps a role's numeric end state to the id of a text, leaving the lookup in the current language
 * to the caller.
 */
#include "language/QuitReason.h"

Language::StringsEnum quitReasonId(int32_t endState) {
    switch (endState) {
    case 1: return Language::QUITUSERQUIT;
    case 2: return Language::QUITDISCONNECTED;
    case 3: return Language::QUITGAMEOVER;
    case 4: return Language::QUITPLAYBACKFINISHED;
    case 7: return Language::QUITEMERGENCY;
    default: return Language::QUITUNKNOWN;
    }
}
