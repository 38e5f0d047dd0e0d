#pragma once
// The full theme: the small font and a texture of its own for each style.
#include "menu/items/GUItheme.h"

class GUIthemeStandard : public GUItheme {
public:
    // The application object's small font must exist.
    GUIthemeStandard();
    ~GUIthemeStandard() override;

    void setStyle(GUIitem* item, int style) override;
};
