#include "game/screens/ContextValley.h"

ContextValley::ContextValley() {
    bDeleteWhenClosed = true;
    bEscapeCloses = true;
    clearColour = UColor(40, 70, 120, 255);
}

ContextValley::~ContextValley() {}
