#pragma once
// A text row: when it gets the focus it opens an edit box at its right edge, empty, below its
// name and value, and grows by the box's height, so that the rows below make room for the box;
// when the box reports the end of editing the typed text goes to the property's from-text
// conversion (an empty text changes nothing; one the property refuses changes nothing and is
// said on the console) and the row closes again. Read-only properties never open.
#include "game/editor/GUIProperty.h"

class GUIeditbox;

class GUIPropertyEditable : public GUIProperty {
public:
    explicit GUIPropertyEditable(Property* property);

    bool onEvent(Event* event) override;
    bool onBubbleEvent(Event* event) override;
    void layout(V3& position, int width) override;

    virtual void openEdit();
    virtual void commitEdit();

    GUIeditbox* editBox = nullptr; // a child of the row
    bool bEditing = false;

protected:
    // Hands the typed text to the property, which keeps its value when it cannot take the text
    // (said on the console); pointer rows take text differently.
    virtual void applyText(const UString& text);

private:
    // The box at the row's right edge, filling the row below its name and value.
    void placeBox();
};
