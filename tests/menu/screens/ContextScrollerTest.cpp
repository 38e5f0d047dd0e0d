#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "language/Language.h"
#include "menu/screens/ContextScroller.h"
#include "object/QelBase.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "scene/Context.h"

// The rising text column: where lines go, how they fade and when they go.

namespace {

const UColor PINK(255, 128, 255, 255);

class ScrollerTest : public u3test::MenuTest {
protected:
    void SetUp() override {
        u3test::MenuTest::SetUp();
        if (IsSkipped())
            return;
        host = pushScreen();
        host->bShowPointer = false;
        scroller = new ContextScroller();
    }
    void TearDown() override {
        if (scroller && !scroller->parent)
            delete scroller; // never handed to the screen
        u3test::MenuTest::TearDown();
    }
    // Hands the scroller to its screen, which ticks and draws it from then on.
    void start() { host->add(scroller); }
    std::vector<RenderableText*> lines() const {
        std::vector<RenderableText*> all;
        for (BasicLink* node = scroller->roll->firstChild; node; node = node->next)
            all.push_back(static_cast<RenderableText*>(node));
        return all;
    }
    static int widthOf(const char* fontName, const UString& text) {
        return static_cast<FontQuad*>(qel->resourceManager->find(fontName, true))->getTextSize(text).width;
    }
    static int heightOf(const char* fontName) {
        return static_cast<FontQuad*>(qel->resourceManager->find(fontName, true))->maxHeight;
    }
    Context* host = nullptr;
    ContextScroller* scroller = nullptr;
};

// Still lines at heights of the default 800 x 600 view (bottom edge -300, top edge 300): hidden
// up to 40 above the bottom, full from 100, fading from 50 below the top, deleted 64 above it;
// lines without red reach half strength at most.
TEST_F(ScrollerTest, LinesFadeNearTheEdgesAndGoAboveTheTop) {
    struct Case {
        float y;
        UColor colour;
        int alpha; // -1: deleted
    };
    const std::vector<Case> cases = {
        {-300.0f, PINK, 0},
        {-261.0f, PINK, 0},
        {-260.0f, PINK, 0},
        {-230.0f, PINK, 127},
        {-201.0f, PINK, 250},
        {-200.0f, PINK, 255},
        {0.0f, PINK, 255},
        {249.0f, PINK, 255},
        {275.0f, PINK, 127},
        {300.0f, PINK, 0},
        {364.0f, PINK, 0},
        {365.0f, PINK, -1},
        {0.0f, UColor(0, 255, 0, 255), 127},
        {-230.0f, UColor(0, 0, 255, 255), 63},
        {0.0f, UColor(1, 255, 0, 255), 255},
    };
    scroller->velocity = V3(0.0f, 0.0f, 0.0f);
    for (const Case& c : cases)
        scroller->addLine("Line", "", c.y - scroller->nextY, c.colour);
    EXPECT_EQ(scroller->nextY, -300.0f); // the four-part form does not advance
    std::vector<RenderableText*> added = lines();
    ASSERT_EQ(added.size(), cases.size());
    start();
    frame(0.02);
    std::vector<RenderableText*> kept = lines();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "y " << cases[i].y << " red " << (int)cases[i].colour.r);
        bool present = std::find(kept.begin(), kept.end(), added[i]) != kept.end();
        EXPECT_EQ(present, cases[i].alpha >= 0);
        if (!present)
            continue;
        EXPECT_EQ(added[i]->position.y, cases[i].y);
        EXPECT_EQ(added[i]->color.a, cases[i].alpha);
        EXPECT_EQ(added[i]->bHidden, cases[i].alpha == 0);
    }
}

// Lines rise at 30 units a second of the scroller's own clock; a line appended later goes to the
// same fixed place, not below the last line; once all have gone the roll stays, empty.
TEST_F(ScrollerTest, LinesRiseAndLeaveAnEmptyRoll) {
    scroller->addLine("First", "");
    const float step = static_cast<float>(1.15 * heightOf("fontMedium"));
    const float placeOfSecond = scroller->nextY;
    EXPECT_FLOAT_EQ(placeOfSecond, -300.0f - step);
    start();
    for (int f = 0; f < 20; ++f)
        frame(0.05);
    RenderableText* first = lines().at(0);
    EXPECT_NEAR(first->position.y, -300.0f + 30.0f, 0.01f);
    EXPECT_TRUE(first->bHidden);
    for (int f = 0; f < 10; ++f)
        frame(0.05);
    EXPECT_NEAR(first->position.y, -255.0f, 0.01f);
    EXPECT_FALSE(first->bHidden);

    scroller->addLine("Second", "");
    frame(0.05);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_NEAR(lines()[1]->position.y, placeOfSecond + 1.5f, 0.01f);

    // Up past the top edge and 64 beyond: 700 units, a little under 24 seconds.
    for (int f = 0; f < 480; ++f)
        frame(0.05);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(scroller->roll->parent, scroller);
}

// The columns: a right text starts three space widths right of the centre line whatever the left
// text, the left ends three space widths left of it; a right text of one space leaves a left
// column alone; a left text alone is centred; a blank line still takes a full step.
TEST_F(ScrollerTest, ColumnsMeetAtTheCentreLine) {
    struct Case {
        const char* left;
        const char* right;
        std::string text;
        int flags; // -1: the text's default
    };
    const std::vector<Case> cases = {
        {"Programming", "Ada Lindqvist", "Programming      Ada Lindqvist", 0},
        {"", "Second Name", "      Second Name", 0},
        {"Art", "X", "Art      X", 0},
        {"Heading only", " ", "Heading only" + std::string(7, ' '), 0},
        {"Centred", "", "Centred", 4},
        {"", "", "", -1},
    };
    const int defaultFlags = RenderableText(0, 0, 0, "", nullptr, PINK).flags;
    const float step = static_cast<float>(1.15 * heightOf("fontMedium"));
    const int threeSpaces = widthOf("fontMediumOutline", "   ");
    for (const Case& c : cases)
        scroller->addLine(c.left, c.right);
    EXPECT_NEAR(scroller->nextY, -300.0f - step * cases.size(), 0.01f);
    std::vector<RenderableText*> all = lines();
    ASSERT_EQ(all.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        RenderableText* line = all[i];
        SCOPED_TRACE(c.left);
        EXPECT_EQ(line->text, c.text);
        EXPECT_EQ(line->flags, c.flags < 0 ? defaultFlags : c.flags);
        EXPECT_NEAR(line->position.y, -300.0f - step * i, 0.01f);
        EXPECT_EQ(line->color, PINK);
        EXPECT_FALSE(line->bShadow);
        if (c.flags != 0) {
            EXPECT_EQ(line->position.x, 0.0f);
            continue;
        }
        // Where the left text ends and where the right one starts.
        float leftEnd = line->position.x + widthOf("fontMediumOutline", c.left);
        EXPECT_NEAR(leftEnd, -threeSpaces, 1.0f);
        if (std::string(c.right) != " ") {
            float rightStart = line->position.x + widthOf("fontMediumOutline", UString(c.left) + "      ");
            EXPECT_NEAR(rightStart, threeSpaces, 1.0f);
        }
    }
}

// The credits roll: the game's name as the title, then 86 lines from the text catalogue.
TEST_F(ScrollerTest, CreditsRollUsesTheCatalogue) {
    scroller->fillCredits();
    std::vector<RenderableText*> all = lines();
    ASSERT_EQ(all.size(), 87u);
    EXPECT_EQ(all[0]->text, qelText(Language::BRAMBO));
    EXPECT_EQ(all[0]->pFont, qel->resourceManager->find("fontLarge", true));
    EXPECT_EQ(all[0]->color, UColor(255, 255, 255, 255));
    EXPECT_EQ(all[1]->text, "");
    EXPECT_EQ(all[2]->text, qelText(Language::COPYRIGHT));
    EXPECT_EQ(all[4]->text, qelText(Language::CREDITS1A1) + std::string(7, ' '));
    EXPECT_EQ(all[6]->text, UString(qelText(Language::CREDITS1A3)) + "      " + qelText(Language::CREDITS1B));
    EXPECT_EQ(all[10]->text, UString(qelText(Language::CREDITS10A)) + "      " + qelText(Language::CREDITS10B1));
    EXPECT_EQ(all[11]->text, UString("      ") + qelText(Language::CREDITS10B2));
    EXPECT_EQ(all[86]->text, UString("      ") + qelText(Language::CREDITS10B77));
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_EQ(all[i]->pFont, qel->resourceManager->find("fontMediumOutline", true)) << i;
    // The title steps by the large font, every line by the plain medium font.
    const double title = 1.15 * heightOf("fontLarge"), line = 1.15 * heightOf("fontMedium");
    EXPECT_NEAR(all[1]->position.y, -300.0 - title, 0.01);
    EXPECT_NEAR(scroller->nextY, -300.0 - title - 86 * line, 0.05);
}

} // namespace
