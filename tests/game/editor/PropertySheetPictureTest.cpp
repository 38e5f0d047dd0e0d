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
#include "object/PropertyUString.h"
#include "render/FontQuad.h"
#include "engine/MemoryImageFile.h"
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

// A row is 150 wide and its texts share it: the value keeps its room at the right edge and the
// name takes what is left, and whichever does not fit is cut short with "...". Neither runs past
// the row, and a value that would reach over the name leaves the name as it is drawn beside no
// value at all.
TEST_F(SheetPicture, ANameAndAValueThatDoNotFitAreCutShortWithinTheRow) {
    FontQuad* font = global->fontMedium;
    ASSERT_NE(font, nullptr);
    // One row at a time, its top edge's middle at (300, 290): the window's columns 625 to 775.
    const int rowWidth = 150;
    const auto drawRow = [&](const char* name, UString value) {
        PropertyUString property(name, 0, &value);
        auto* row = new GUIProperty(&property);
        screen->add(row);
        V3 at(300.0f, 290.0f, 0.0f);
        row->layout(at, rowWidth);
        frame();
        draw();
        screen->remove(row);
        delete row;
        return u3test::copyPicture(picture());
    };
    const int left = 625, right = 775, top = 0, bottom = 40;

    const auto both = drawRow("aNameFarTooLongForHalfTheRow", "and a value that is far too long for the other half");
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < both->width; ++x)
            if (x < left - 1 || x > right + 1) {
                const unsigned char* p = reinterpret_cast<const unsigned char*>(both->pixels + y * both->width + x);
                ASSERT_TRUE(p[0] == 0 && p[1] == 0 && p[2] == 0) << "drawn outside the row at " << x << ", " << y;
            }

    // A value as wide as the row's whole text room less a little of the name's width: drawn
    // whole from the right edge it would cover the name's end.
    const char* name = "pSkin";
    const float scale = font->maxHeight > GUIProperty::ROW_HEIGHT
                            ? static_cast<float>(GUIProperty::ROW_HEIGHT) / static_cast<float>(font->maxHeight)
                            : 1.0f;
    const int room = static_cast<int>(static_cast<float>(rowWidth - 2 * GUIProperty::TEXT_MARGIN) / scale);
    const int nameWidth = font->getTextSize(name).width;
    UString value;
    while (font->getTextSize(value + "0").width <= room - 2)
        value += "0";
    ASSERT_GT(font->getTextSize(value).width, room - nameWidth / 2);
    const auto withValue = drawRow(name, value);
    const auto withoutValue = drawRow(name, UString());
    u3test::PixelBox nameColumns;
    nameColumns.left = left;
    nameColumns.right = left + GUIProperty::TEXT_MARGIN + static_cast<int>(static_cast<float>(nameWidth) * scale) + 1;
    nameColumns.top = top;
    nameColumns.bottom = bottom;
    EXPECT_EQ(u3test::differingPixels(*withValue, *withoutValue, nameColumns), 0);
    // The value is drawn: the row differs from the one without it.
    EXPECT_GT(u3test::differingPixels(*withValue, *withoutValue), 0);
}

} // namespace
