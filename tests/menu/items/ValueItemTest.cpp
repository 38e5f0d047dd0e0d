#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MenuTest.h"
#include "app/Global.h"
#include "audio/Mixer.h"
#include "audio/QelAudio.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuBool.h"
#include "menu/items/MenuEnum.h"
#include "menu/items/MenuInt.h"
#include "menu/items/MenuVolume.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "render/Skin.h"

// The items that edit a bound variable in place: on/off, number, choice and volume.

namespace {

using u3test::whitish;

class ValueTest : public u3test::MenuTest {
protected:
    void SetUp() override {
        u3test::MenuTest::SetUp();
        if (IsSkipped())
            return;
        screen = pushScreen();
        // The pointer would cover what the small items draw.
        screen->bShowPointer = false;
    }
    template <class Item>
    Item* add(Item* item) {
        screen->add(item);
        return item;
    }
    // Hovers the point until the highlight is full and the wobble over, then draws.
    void hoverAndDraw(float x, float y) {
        hover(x, y);
        draw();
    }
    // The columns in which a rectangle of the last draw has whitish pixels.
    std::vector<int> whiteColumns(int left, int right, int bottom, int top) {
        std::vector<int> columns;
        for (int x = left; x <= right; ++x)
            for (int y = bottom; y <= top; ++y)
                if (whitish(worldPixel((float)x, (float)y))) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    }
    // The first columns of the runs of adjacent columns.
    static std::vector<int> runStarts(const std::vector<int>& columns) {
        std::vector<int> starts;
        for (size_t i = 0; i < columns.size(); ++i)
            if (i == 0 || columns[i] != columns[i - 1] + 1)
                starts.push_back(columns[i]);
        return starts;
    }
    Context* screen = nullptr;
};

// The arrows of a 256-wide item at the centre: hit points 24 units in from the ends.
const float LEFT_ARROW = -104.0f, RIGHT_ARROW = 104.0f;

} // namespace

// Each click on the hovered item steps within the range without wrapping and is heard, arrow
// or not.
TEST_F(ValueTest, NumberStepsWithinItsRange) {
    struct Case {
        const char* name;
        int32_t start;
        float x;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {"up, clamped to the maximum", 123, RIGHT_ARROW, 125},
        {"up", 100, RIGHT_ARROW, 105},
        {"down", 100, LEFT_ARROW, 95},
        {"down at the minimum", 25, LEFT_ARROW, 25},
        {"up at the maximum", 125, RIGHT_ARROW + 20.0f, 125},
        {"middle", 100, 0.0f, 100},
        {"middle, outside the range from a file", 200, 0.0f, 125},
        {"just beyond the arrow's reach", 100, LEFT_ARROW + 26.0f, 100},
    };
    int32_t value = 0;
    MenuInt* item = add(new MenuInt(0.0f, 0.0f, 0.0f, "Number", "Tip", &value, 25, 125, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = c.start;
        played("mouseClick");
        item->wasPressed();
        hoverAndClick(c.x, 0.0f);
        EXPECT_EQ(value, c.expected);
        EXPECT_TRUE(played("mouseClick"));
        EXPECT_TRUE(item->wasPressed());
    }
    // Not hovered or disabled: nothing at all.
    value = 100;
    item->bDisabled = true;
    hoverAndClick(RIGHT_ARROW, 0.0f);
    item->bDisabled = false;
    hoverAndClick(RIGHT_ARROW, 100.0f);
    EXPECT_EQ(value, 100);
    EXPECT_FALSE(played("mouseClick"));
    EXPECT_FALSE(item->wasPressed());
}

// The arrows show while the item is hovered, each only while its end of the range is not
// reached.
TEST_F(ValueTest, ArrowsShowOnlyTowardsTheRestOfTheRange) {
    struct Case {
        int32_t value;
        bool left, right;
    };
    int32_t value = 0;
    add(new MenuInt(0.0f, 0.0f, 0.0f, "Number", "Tip", &value, 25, 125, 5));
    for (Case c : {Case{25, false, true}, Case{125, true, false}, Case{60, true, true}}) {
        SCOPED_TRACE(c.value);
        value = c.value;
        hoverAndDraw(60.0f, -10.0f);
        // Drawn 15 units in from the ends; the number itself stands in the middle.
        EXPECT_EQ(!whiteColumns(-113, -90, -10, 10).empty(), c.left);
        EXPECT_EQ(!whiteColumns(90, 113, -10, 10).empty(), c.right);
        EXPECT_FALSE(whiteColumns(-20, 20, -10, 10).empty());
    }
    hoverAndDraw(300.0f, 200.0f);
    EXPECT_TRUE(whiteColumns(-113, 113, -10, 10).empty());
}

// A click anywhere on the frame toggles the flag; a disabled item ignores clicks and keeps
// showing its mark.
TEST_F(ValueTest, OnOffTogglesUnlessDisabled) {
    uint8_t flag = 0;
    MenuBool* item = add(new MenuBool(0.0f, 0.0f, 0.0f, "Flag", "Tip", &flag));
    EXPECT_EQ(item->pSkin->width, 50.0f);
    struct Case {
        bool disabled;
        uint8_t before, after;
    };
    for (Case c : {Case{false, 0, 1}, Case{false, 1, 0}, Case{true, 1, 1}, Case{true, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.disabled << " " << (int)c.before);
        flag = c.before;
        item->bDisabled = c.disabled;
        played("mouseClick");
        hoverAndClick(-20.0f, 10.0f);
        EXPECT_EQ(flag, c.after);
        EXPECT_EQ(played("mouseClick"), !c.disabled);
        EXPECT_EQ(item->wasPressed(), !c.disabled);
        // The mark: the item's colour over the middle of the frame, which is plain frame
        // colour without it.
        hoverAndDraw(-20.0f, 10.0f);
        int marked = 0;
        for (int x = -10; x <= 10; ++x)
            for (int y = -10; y <= 10; ++y)
                marked += !u3test::near(worldPixel((float)x, (float)y),
                                        c.disabled ? u3test::FRAME_COLOUR : u3test::HIGHLIGHT_COLOUR, 10);
        EXPECT_EQ(marked > 10, c.after == 1) << marked;
    }
}

// The volume is a bar of strokes 7 units apart, one per unit, nothing for 0 or less.
TEST_F(ValueTest, VolumeIsABarOfStrokes) {
    int32_t volume = 0;
    add(new MenuVolume(0.0f, 0.0f, 0.0f, "Volume", "Tip", &volume, 0, 24));
    for (int32_t v : {24, 5, 1, 0, -3}) {
        SCOPED_TRACE(v);
        volume = v;
        hoverAndDraw(120.0f, -10.0f); // right of the bar
        std::vector<int> starts = runStarts(whiteColumns(-95, 90, -2, 6)); // between the arrows
        ASSERT_EQ(starts.size(), (size_t)(v > 0 ? v : 0));
        for (size_t i = 1; i < starts.size(); ++i)
            EXPECT_EQ(starts[i] - starts[i - 1], 7) << i;
        if (!starts.empty()) {
            EXPECT_NEAR(starts[0], -84, 2);
        }
    }
}

// A choice shows the text of its first id plus the value; a value outside the range (only
// possible from a damaged file) shows nothing rather than a text of another id or beyond the
// catalogue, except a value from 0 below a range that starts higher, which still has its own
// text (a video mode the debug lock no longer offers).
TEST_F(ValueTest, ChoiceShowsTheTextOfItsValue) {
    FontQuad* font = static_cast<FontQuad*>(qel->resourceManager->find("fontMedium", true));
    struct Case {
        int32_t firstId, minimum, maximum, value;
        const char* shown; // null for nothing
    };
    const std::vector<Case> cases = {
        {Language::YES, 0, 1, 0, "Yes"},
        {Language::YES, 0, 1, 1, "No"},
        {Language::CONFIRM, 1, 2, 2, "No"},
        {Language::YES, 0, 1, 2, nullptr},
        {Language::YES, 0, 1, -1, nullptr},
        {Language::STRINGS_MAX - 2, 0, 1, 40, nullptr},
        {Language::ENUMVIDEOMODES0, 1, 3, 0, "320x240"},
        {Language::ENUMVIDEOMODES0, 1, 3, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstId << "+" << c.value);
        int32_t value = c.value;
        MenuEnum* item = add(new MenuEnum(0.0f, 0.0f, 0.0f, "Choice", "Tip", &value, c.minimum, c.maximum, c.firstId));
        hoverAndDraw(0.0f, 0.0f);
        std::vector<int> columns = whiteColumns(-85, 85, -12, 12); // between the arrows
        item->deleteMe();
        if (!c.shown) {
            EXPECT_TRUE(columns.empty());
            continue;
        }
        // The same text drawn by itself at the item's place covers the same columns.
        RenderableText* reference = new RenderableText(0.0f, 0.0f, 0.0f, c.shown, font, UColor(255, 255, 255, 255));
        reference->flags = FONT_CENTER | FONT_VCENTER;
        reference->bShadow = false;
        screen->add(reference);
        frame();
        draw();
        EXPECT_FALSE(columns.empty());
        EXPECT_EQ(columns, whiteColumns(-85, 85, -12, 12));
        reference->deleteMe();
    }
}

// Every click on a volume applies the settings, so that the new volume is heard at once.
TEST_F(ValueTest, VolumeClickAppliesTheSettings) {
    Mixer* mixer = QelAudio::getMixer();
    ASSERT_NE(mixer, nullptr) << "the audio device did not start";
    HSTdata& hst = global->hst;
    hst.videoMode = 2; // the test window's 800 x 600, so that applying restarts nothing
    hst.bFullScreen = 0;
    hst.soundVolume = 12;
    hst.musicVolume = 6;
    global->applySettings();
    qel->frameLimiter.period = 0.0; // the test's frames are not paced
    MenuVolume* sound = add(new MenuVolume(0.0f, 0.0f, 0.0f, "Sound", "Tip", &hst.soundVolume, 0, 24));
    struct Case {
        float x;
        int32_t volume;
    };
    for (Case c : {Case{RIGHT_ARROW, 13}, Case{RIGHT_ARROW, 14}, Case{LEFT_ARROW, 13}}) {
        SCOPED_TRACE(c.volume);
        mixer->soundVolume = -1.0f;
        hoverAndClick(c.x, 0.0f);
        qel->frameLimiter.period = 0.0;
        EXPECT_EQ(hst.soundVolume, c.volume);
        EXPECT_FLOAT_EQ(mixer->soundVolume, (float)(c.volume / 24.0));
        EXPECT_FLOAT_EQ(mixer->musicVolume, (float)(6 / 24.0));
        EXPECT_TRUE(sound->wasPressed());
    }
    // A click that changes nothing applies the settings all the same.
    mixer->soundVolume = -1.0f;
    hoverAndClick(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(mixer->soundVolume, (float)(13 / 24.0));
    qel->frameLimiter.period = 0.0;
}
