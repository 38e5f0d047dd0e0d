#pragma once
// The small theme of the editor's property rows: the tiny font and one generic frame texture
// for every framed style.
#include "menu/items/GUItheme.h"

class GUIthemeMinimal : public GUItheme {
public:
    // The application object's tiny font must exist.
    GUIthemeMinimal();
    ~GUIthemeMinimal() override;

    void setStyle(GUIitem* item, int style) override;
};
