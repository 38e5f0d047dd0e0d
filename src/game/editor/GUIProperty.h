#pragma once
// One row of the level editor's property sheet: a themed box that shows a property's name at
// its left and the property's value as text at its right. Rows are stacked by layout, each
// below the one before; subclasses add switches, text entry, pointers, calls and groups.
//
// A row reads and writes the edited object's member only through its property. The property
// belongs to the editor's property tree; the row holds a weak reference to it, so a row whose
// property is gone shows nothing and changes nothing.
#include "engine/UString.h"
#include "engine/V3.h"
#include "menu/items/GUIitem.h"
#include "object/Property.h"
#include "object/ReferenceBase.h"

class Editor;

class GUIProperty : public GUIitem {
public:
    explicit GUIProperty(Property* property);
    ~GUIProperty() override;

    // The themed box, then the prefix and name at the left and the value at the right.
    void render() override;
    // Sizes the row to width x height and places its top edge at position.y, centred on
    // position.x; position.y moves below the row (and below whatever it lays out under it).
    virtual void layout(V3& position, int width);

    Property* getProperty() const { return property.get(); }
    bool isReadOnly() const;

    // The height of a plain row, and of the line that shows a row's name and value.
    static constexpr int ROW_HEIGHT = 10;
    // The space between a row's edge and its texts.
    static constexpr int TEXT_MARGIN = 2;

    // The row's own height is GUIitem::height: ROW_HEIGHT for a plain row.
    Reference<Property> property{this};
    // Glyph codes of the medium font drawn before the name.
    UString prefix;

protected:
    // Tells the sheet that the row changed a value or its own size (event 8, the row as source).
    void sendChange();
    // Says on the console why a value the designer gave was not taken and what the property
    // keeps: "Not set: <why>; kept <value>", the value as the property shows it unless given.
    void sayNotSet(const UString& why, const char* kept = nullptr);
    // The editor the row belongs to: its nearest Editor ancestor, else the current level's.
    Editor* findEditor();
    // Whether this frame's input is the key pressed just now with Ctrl alone held.
    static bool ctrlPressed(int keyNumber);
};
