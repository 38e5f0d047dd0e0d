/*
 * Sets inherited fields only; the behaviour behind them is that of Context.
 */
#include "game/ContextPlaceholder.h"

ContextPlaceholder::ContextPlaceholder() {
    bEscapeCloses = true;
    bDeleteWhenClosed = true;
    clearColour = UColor(40, 70, 120, 255);
}
