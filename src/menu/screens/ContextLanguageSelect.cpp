/*
 * Sets a dark blue background and adds one flag, which handles the choice itself.
 */
#include "menu/screens/ContextLanguageSelect.h"

#include "menu/screens/LanguageFlag.h"

ContextLanguageSelect::ContextLanguageSelect() {
    bDeleteWhenClosed = true;
    bEscapeCloses = false;
    clearColour = UColor(0, 16, 48, 255);
    add(new LanguageFlag(0));
}
