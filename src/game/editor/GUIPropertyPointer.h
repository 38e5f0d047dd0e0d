#pragma once
// A pointer row. The pointer is set by picking, never from a typed address: Ctrl+G takes the
// object under the mouse when the property takes it (PropertyPointer::refusal: of the property's
// class, and what else its owner asks; for a resource pointer, that object's skin), Ctrl+B opens
// the resource browser for a resource pointer, and a typed name sets a resource pointer to the
// registered resource of that name; "0" typed empties the pointer, unless it may not be empty
// (PropertyPointer::refusal of null: a required pointer, such as a level's lists and screens or a
// strip's ground, or a paired one). What is not taken is said on the console and the pointer
// stays. Ctrl+F edits the object pointed to. While the row holds the focus and an object is under
// the mouse the row shows green when Ctrl+G would take it and red when it would not. A pointer to
// a drawn object is shown by a line from the row to the object and a ring around it.
#include "game/editor/GUIPropertyEditable.h"

class PropertyPointer;
class QelBase;

class GUIPropertyPointer : public GUIPropertyEditable {
public:
    explicit GUIPropertyPointer(Property* property);

    void render() override;
    bool onCaptureEvent(Event* event) override;

    // What Ctrl+G would store for the object: the object itself, its skin for a resource
    // pointer, or null when the object does not fit the property (why, into why, if given).
    QelBase* pickTarget(QelBase* object, UString* why = nullptr);

    // The text that, typed into the row, empties the pointer.
    static constexpr const char* EMPTYING_TEXT = "0";

protected:
    void applyText(const UString& text) override;

private:
    PropertyPointer* pointerProperty() const;
    void drawLink();
};
