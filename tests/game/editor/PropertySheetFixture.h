#pragma once
// Rows of the level editor's property sheet on small property trees made by hand, in a headless
// level with an application object, its medium font and the standard GUI theme. Events go
// through the level's event manager as it delivers them each frame: focus moves, clicks, keys
// (with Ctrl as the modifier code 2) and typed characters.
#include <memory>
#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "app/Global.h"
#include "engine/QelInput.h"
#include "render/Texture.h"
#include "scene/Context.h"

class GUIProperty;
class Property;

namespace sheettest {

// The sheet the rows hang in: a screen that notes every value-changed event that bubbles up
// to it, with its source.
class Sheet : public Context {
public:
    bool onBubbleEvent(Event* event) override;
    std::vector<QelBase*> changes;
};

class PropertySheetTest : public u3test::HeadlessLevel {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the row to the sheet (or under a parent row) and returns it.
    template <class Row>
    Row* addRow(Property* property, GUIProperty* parentRow = nullptr) {
        Row* row = new Row(property);
        attach(row, parentRow);
        return row;
    }
    void attach(GUIProperty* row, GUIProperty* parentRow);

    bool click(QelBase* target);
    void focus(QelBase* target);
    // A key pressed this frame with the modifier code, sent to the focused object.
    bool key(int keyNumber, int modifiers = QelInput::MOD_NONE);
    // Types each character into the focused object, one key press each.
    void type(const std::string& text);
    // The property of that name among the list's children, or null.
    static Property* childNamed(Property* list, const std::string& name);

    std::unique_ptr<Global> application;
    Sheet* sheet = nullptr;
    // The property trees of a test; deleted after the rows unless a test deletes them first.
    std::unique_ptr<Property> tree;

private:
    std::vector<std::unique_ptr<Texture>> frames;
};

} // namespace sheettest
