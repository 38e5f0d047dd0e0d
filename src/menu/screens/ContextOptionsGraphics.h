#pragma once
// The graphics options: detail on the left, and in a framed right half the video mode, the
// frame-rate cap and the full-screen, sync, filter and frame-counter switches, all bound to the
// settings block. The engine takes them when the page closes (by BACK or Escape alike), not
// when another screen covers it.
#include "menu/screens/ContextMenu.h"

class ContextOptionsGraphics : public ContextMenu {
public:
    ContextOptionsGraphics();
    ~ContextOptionsGraphics() override;

    void onDeactivate(bool closing) override;
};
