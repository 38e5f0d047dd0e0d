#pragma once
// A one-line text field: while it does not have the focus it mirrors the string it edits;
// with the focus it edits a copy with a blinking caret, scrolling to keep the caret in view.
// Return, keypad Enter, Tab and losing the focus write the copy back and send a value-changed
// event (code 8); Escape takes the string again.
#include "menu/items/GUIitem.h"

class GUIeditbox : public GUIitem {
public:
    // Style 7 of the theme, the theme's item height, the caption inside at the left.
    GUIeditbox(GUItheme* theme, int width);
    ~GUIeditbox() override;

    void tick(double time, double dt) override;
    bool onEvent(Event* event) override;

    // The string edited; kept alive by the owner while the box exists. Null: the box edits its
    // own text, writes nothing back and still reports commits.
    UString* target = nullptr;
    bool editing = false;
    UString text;
    int32_t caret = 0; // 0 to the length of text

private:
    void commit();
    void handleKey();
};
