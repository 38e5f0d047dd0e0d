#pragma once
// The credits screen: the version in the bottom-right corner and the credits roll rising over
// the menu background. It closes after 124 seconds, on FIRE or a click, or on Escape.
#include "menu/screens/ContextMenu.h"

class ContextScroller;

class ContextCredits : public ContextMenu {
public:
    ContextCredits();
    ~ContextCredits() override;

    // The roll; a child of the screen.
    ContextScroller* scroller;
};
