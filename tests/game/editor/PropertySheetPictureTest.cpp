// A property sheet drawn with the data set's frames and medium font in a real window: a group
// with a switch, an open text row and a pointer, a folded group and a remote-call row. The
// picture goes to U3_SCREENSHOT_DIR when it is set, for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>

#include "DataSetPictures.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "game/editor/GUIProperty.h"
#include "game/editor/GUIPropertyBool.h"
#include "game/editor/GUIPropertyContainer.h"
#include "game/editor/GUIPropertyEditable.h"
#include "game/editor/GUIPropertyPointer.h"
#include "menu/ContextManager.h"
#include "menu/items/GUIeditbox.h"
#include "menu/items/GUIthemeStandard.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "render/Skin.h"
#include "scene/EventManager.h"

namespace {

class SheetPicture : public u3test::DataSetPictures {
protected:
    void SetUp() override {
        DataSetPictures::SetUp();
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(registerDataSet());
        if (!global->themeStandard)
            global->themeStandard = std::make_shared<GUIthemeStandard>();
        screen = new Context();
        screen->bDeleteWhenClosed = true;
        screen->bShowPointer = false;
        stack->push(screen);
        frame();
    }

    Context* screen = nullptr;
};

TEST_F(SheetPicture, RowsStackBelowEachOtherAndAFoldedGroupLeavesNoGap) {
    bool on = true;
    int32_t count = 12;
    float x = 1.5f, y = -2.0f;
    Skin* skin = nullptr;
    PropertyContainer object("A99Object", 0), position("position", 0), folded("scale", 0);
    PropertyBool onProperty("bUndeletable", 0, &on);
    PropertyInt countProperty("count", 0, &count);
    PropertyFloat xProperty("x", 0, &x), yProperty("y", 0, &y);
    PropertyPointer skinProperty("pSkin", PROP_RESOURCE, &skin, Skin::classDescriptor());

    auto* top = new GUIPropertyContainer(&object);
    screen->add(top);
    const auto add = [](GUIProperty* row, GUIProperty* parentRow) {
        parentRow->addChild(row);
        return row;
    };
    add(new GUIPropertyBool(&onProperty), top);
    auto* text = static_cast<GUIPropertyEditable*>(add(new GUIPropertyEditable(&countProperty), top));
    auto* group = static_cast<GUIPropertyContainer*>(add(new GUIPropertyContainer(&position), top));
    add(new GUIPropertyEditable(&xProperty), group);
    add(new GUIPropertyEditable(&yProperty), group);
    auto* closed = static_cast<GUIPropertyContainer*>(add(new GUIPropertyContainer(&folded), top));
    add(new GUIPropertyEditable(&xProperty), closed);
    closed->bExpanded = false;
    auto* last = add(new GUIPropertyPointer(&skinProperty), top);

    qel->eventManager->setFocus(text);
    ASSERT_TRUE(text->bEditing);
    V3 at(300.0f, 290.0f, 0.0f);
    top->layout(at, 150);
    // Seven rows of 10, and the open one of 10 with its box's 20 below: the sheet ends 100 below
    // its top.
    EXPECT_FLOAT_EQ(at.y, 190.0f);
    frame();
    draw();
    keep("property-sheet");

    const UColor black(0, 0, 0, 255);
    // The pointer row, the last, is drawn at its place; nothing is drawn below the sheet.
    const V3 lastCentre = last->local2world(V3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(lastCentre.y, 195.0f);
    EXPECT_NE(worldPixel(lastCentre.x, lastCentre.y), black);
    EXPECT_EQ(worldPixel(300.0f, 180.0f), black);
    qel->eventManager->setFocus(nullptr);
}

} // namespace
