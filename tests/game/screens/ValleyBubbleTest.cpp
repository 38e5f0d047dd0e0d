// The valley map's statistics bubble: its rows from the profile record, the dimmed rows, the
// full-marks and record icons, and the side it grows to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DataSetPictures.h"
#include "ValleyScreensFixture.h"
#include "app/Global.h"
#include "app/LevelStats.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/StretchSkin.h"
#include "game/screens/ValleyBubble.h"
#include "language/Language.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "scene/Camera.h"

namespace gametest {
namespace {

struct RowSeen {
    std::string label;
    std::string value;
    int alpha = -1;
};

class Bubble : public ValleyScreens {
protected:
    void SetUp() override {
        ValleyScreens::SetUp();
        if (IsSkipped())
            return;
        screen = pushScreen();
        marker = new Renderable();
        marker->position = V3(100.0f, 50.0f, 0.0f);
        screen->add(marker);
        bubble = new ValleyBubble();
        screen->add(bubble);
        r = static_cast<float>(findResource<FontQuad>("fontSmall")->maxHeight);
    }

    // Lays the bubble out as the map does: inside the screen's tick, with the mouse at a point
    // of the screen's world and the camera at another.
    void layout(int level, V3 mouse = V3(-300.0f, -200.0f, 0.0f), V3 camera = V3(0.0f, 0.0f, 0.0f)) {
        Context* previous = qel->currentContext;
        qel->currentContext = screen;
        screen->mouseWorldPos = mouse;
        // The camera keeps its distance from the picture.
        screen->pCamera->position.x = camera.x;
        screen->pCamera->position.y = camera.y;
        bubble->layoutStats(marker, level);
        qel->currentContext = previous;
    }

    // The texts, top row first: each row's label and value share a y.
    std::vector<RowSeen> rows() const {
        std::vector<RenderableText*> texts;
        for (BasicLink* l = bubble->firstChild; l; l = l->next)
            if (auto* t = dynamic_cast<RenderableText*>(l))
                texts.push_back(t);
        std::stable_sort(texts.begin(), texts.end(),
                         [](RenderableText* a, RenderableText* b) { return a->position.y > b->position.y; });
        std::vector<RowSeen> out;
        for (RenderableText* t : texts) {
            if (out.empty() || std::fabs(rowY.back() - t->position.y) > 0.5f) {
                out.push_back(RowSeen());
                rowY.push_back(t->position.y);
                out.back().alpha = t->color.a;
            }
            EXPECT_EQ(t->color.a, out.back().alpha) << t->text;
            EXPECT_EQ(t->color.r + t->color.g + t->color.b, 0) << t->text;
            EXPECT_FALSE(t->bShadow);
            (t->flags & FONT_RIGHT ? out.back().value : out.back().label) = t->text.c_str();
        }
        return out;
    }

    // The icons: their skin and colour, with the row (1 to 7) they sit in.
    struct IconSeen {
        std::string skin;
        int row;
        UColor colour;
        float xFromValue;
    };
    std::vector<IconSeen> icons() const {
        std::vector<IconSeen> out;
        for (BasicLink* l = bubble->firstChild; l; l = l->next) {
            if (dynamic_cast<RenderableText*>(l))
                continue;
            auto* icon = static_cast<Renderable*>(l);
            IconSeen seen{"", 0, icon->color, 0.0f};
            for (const char* name : {"valleyIcons:2", "valleyIcons:3"})
                if (icon->pSkin == qel->resourceManager->find(name, true))
                    seen.skin = name;
            for (size_t k = 0; k < rowY.size(); ++k)
                if (std::fabs(rowY[k] - icon->position.y) < 0.5f)
                    seen.row = static_cast<int>(k) + 1;
            seen.xFromValue = icon->position.x - valueX();
            out.push_back(seen);
        }
        return out;
    }
    float valueX() const {
        for (BasicLink* l = bubble->firstChild; l; l = l->next)
            if (auto* t = dynamic_cast<RenderableText*>(l); t && (t->flags & FONT_RIGHT))
                return t->position.x;
        return NAN;
    }

    Context* screen = nullptr;
    Renderable* marker = nullptr;
    ValleyBubble* bubble = nullptr;
    float r = 0.0f;
    mutable std::vector<float> rowY;
};

std::string text(Language::StringsEnum id) { return qelText(id); }

TEST_F(Bubble, RowsShowTheRecordAndDimWhatTheLevelLacks) {
    LevelStats& s = record(4);
    s.score = 12345;
    s.applesGot = 7;
    s.applesTotal = 10;
    s.bonusApplesGot = 0;
    s.bonusApplesTotal = 0;
    s.sweetsGot = 3;
    s.sweetsTotal = 5;
    s.secretsFound = 0;
    s.secretsTotal = 0;
    s.livesLost = 2;
    s.time = 75.0;
    s.parTime = 90.0;
    // Counters the bubble has no row for.
    s.applesLost = 9;
    s.attempts = 6;
    layout(4);

    const std::vector<RowSeen> expected = {
        {text(Language::STATSSCORE), "12,345", 128},     {text(Language::STATSAPPLESREQUIRED), "7/10", 128},
        {text(Language::STATSAPPLESBONUS), "0/0", 64},   {text(Language::STATSSWEETS), "3/5", 128},
        {text(Language::STATSSECRETS), "0/0", 64},       {text(Language::STATSDEATHS), "2", 128},
        {text(Language::STATSTIME), "01:15/01:30", 128},
    };
    const std::vector<RowSeen> seen = rows();
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(expected[k].label);
        EXPECT_EQ(seen[k].label, expected[k].label);
        EXPECT_EQ(seen[k].value, expected[k].value);
        EXPECT_EQ(seen[k].alpha, expected[k].alpha);
        if (k > 0) {
            EXPECT_NEAR(rowY[k - 1] - rowY[k], r, 0.01f) << "one line of the font apart";
        }
    }
    EXPECT_TRUE(icons().empty());
    EXPECT_EQ(bubble->marker, marker);
    EXPECT_EQ(bubble->level, 4);
}

TEST_F(Bubble, ABonusLevelDimsItsLivesRowOnly) {
    LevelStats& s = record(7);
    s.bBonusLevel = 1;
    s.applesTotal = s.bonusApplesTotal = s.sweetsTotal = s.secretsTotal = 3;
    layout(7);
    const std::vector<RowSeen> seen = rows();
    ASSERT_EQ(seen.size(), 7u);
    for (size_t k = 0; k < seen.size(); ++k)
        EXPECT_EQ(seen[k].alpha, seen[k].label == text(Language::STATSDEATHS) ? 64 : 128) << seen[k].label;
}

// Each full-marks byte puts the row-coloured icon before the value column's end, each record
// byte the white icon after it; a perfect level has the white full-marks icon in the points row.
TEST_F(Bubble, FullMarksAndRecordIconsSitInTheirRows) {
    const struct Case {
        int fullMarks; // LevelStats::FullMarks, or -1
        int record; // LevelStats::NewRecord, or -1
        int row;
        UColor colour;
    } cases[] = {
        {LevelStats::FULL_TOTAL, -1, 1, UColor(255, 255, 255, 255)},
        {LevelStats::FULL_APPLES, -1, 2, UColor(255, 128, 0, 255)},
        {LevelStats::FULL_BONUS_APPLES, -1, 3, UColor(255, 0, 0, 255)},
        {LevelStats::FULL_SWEETS, -1, 4, UColor(255, 0, 255, 255)},
        {LevelStats::FULL_SECRETS, -1, 5, UColor(0, 128, 255, 255)},
        {LevelStats::FULL_LIVES, -1, 6, UColor(0, 255, 255, 255)},
        {LevelStats::FULL_TIME, -1, 7, UColor(0, 255, 0, 255)},
        {-1, LevelStats::RECORD_SCORE, 1, UColor(255, 255, 255, 255)},
        {-1, LevelStats::RECORD_APPLES, 2, UColor(255, 255, 255, 255)},
        {-1, LevelStats::RECORD_SECRETS, 5, UColor(255, 255, 255, 255)},
        {-1, LevelStats::RECORD_LIVES, 6, UColor(255, 255, 255, 255)},
        {-1, LevelStats::RECORD_TIME, 7, UColor(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << (c.fullMarks >= 0 ? " full marks" : " record"));
        LevelStats& s = record(2);
        s.reset();
        if (c.fullMarks >= 0)
            s.bFullMarks[c.fullMarks] = 1;
        else
            s.bNewRecord[c.record] = 1;
        layout(2);
        rowY.clear();
        rows();
        const auto seen = icons();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].skin, c.fullMarks >= 0 ? "valleyIcons:2" : "valleyIcons:3");
        EXPECT_EQ(seen[0].row, c.row);
        EXPECT_EQ(seen[0].colour, c.colour);
        EXPECT_NEAR(seen[0].xFromValue, c.fullMarks >= 0 ? 0.5f * r : 1.5f * r, 0.01f);
    }
    // The lost apples have no row, so their bytes show nothing.
    LevelStats& s = record(2);
    s.reset();
    s.bFullMarks[LevelStats::FULL_APPLES_LOST] = 1;
    s.bNewRecord[LevelStats::RECORD_APPLES_LOST] = 1;
    layout(2);
    EXPECT_TRUE(icons().empty());
}

// The bubble hangs from a corner beside the marker and grows towards the camera's side: left
// when the mouse is right of the camera, down when it is above. A layout replaces the rows of
// the one before.
TEST_F(Bubble, GrowsTowardsTheCameraFromItsAnchor) {
    const struct Case {
        const char* what;
        V3 mouse;
        V3 camera;
        float dirX, dirY;
    } cases[] = {
        {"mouse left of and below the camera", V3(-10.0f, -10.0f, 0.0f), V3(0.0f, 0.0f, 0.0f), 1.0f, 1.0f},
        {"mouse right of the camera", V3(10.0f, -10.0f, 0.0f), V3(0.0f, 0.0f, 0.0f), -1.0f, 1.0f},
        {"mouse above the camera", V3(-10.0f, 10.0f, 0.0f), V3(0.0f, 0.0f, 0.0f), 1.0f, -1.0f},
        {"mouse right of and above a moved camera", V3(310.0f, 5.0f, 0.0f), V3(300.0f, 0.0f, 0.0f), -1.0f, -1.0f},
        {"mouse level with the camera", V3(300.0f, 0.0f, 0.0f), V3(300.0f, 0.0f, 0.0f), 1.0f, 1.0f},
    };
    record(3).bFullMarks[LevelStats::FULL_TOTAL] = 1;
    marker->position = V3(100.4f, 50.6f, 0.0f);
    size_t children = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layout(3, c.mouse, c.camera);
        EXPECT_EQ(bubble->scale.x, c.dirX);
        EXPECT_EQ(bubble->scale.y, c.dirY);
        EXPECT_EQ(bubble->position.x, std::floor(100.4f - 18.0f * c.dirX));
        EXPECT_EQ(bubble->position.y, std::floor(50.6f + 10.0f * c.dirY));
        // The panel's centre lies half its size from the anchor, on the side it grows to.
        const V3 centre = bubble->boundsCenter;
        EXPECT_NEAR(centre.x - bubble->position.x, 125.0f * c.dirX, 1.0f);
        EXPECT_NEAR(centre.y - bubble->position.y, 100.0f * c.dirY, 1.0f);
        // The rows are centred on it, nudged towards its open side; the text is never mirrored.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (BasicLink* l = bubble->firstChild; l; l = l->next) {
            const Renderable* child = static_cast<Renderable*>(l);
            minX = std::min(minX, child->position.x);
            maxX = std::max(maxX, child->position.x);
            minY = std::min(minY, child->position.y);
            maxY = std::max(maxY, child->position.y);
            EXPECT_EQ(child->scale.x, 1.0f);
        }
        EXPECT_NEAR((minX + maxX) / 2.0f, centre.x, 1.0f);
        EXPECT_NEAR((minY + maxY) / 2.0f, centre.y + 10.0f * c.dirY, 1.0f);
        size_t now = 0;
        for (BasicLink* l = bubble->firstChild; l; l = l->next)
            ++now;
        EXPECT_EQ(now, 15u) << "seven rows of two texts and the full-marks icon";
        if (children) {
            EXPECT_EQ(now, children);
        }
        children = now;
    }
}

// Hidden, the bubble draws nothing; in developer mode it adds the level's raw play counters.
TEST_F(Bubble, DrawsNothingHiddenAndTheCountersOnlyInDeveloperMode) {
    LevelStats& s = record(1);
    s.attempts = 12;
    s.timePlayed = 345.0;
    layout(1);
    const UColor grass(120, 170, 90, 255);
    bubble->bHidden = true;
    draw(grass);
    const auto hidden = u3test::copyPicture(picture());
    bubble->bHidden = false;
    draw(grass);
    const auto shown = u3test::copyPicture(picture());
    EXPECT_GT(u3test::differingPixels(*hidden, *shown), 250 * 150);
    bubble->bHidden = true;
    draw(grass);
    EXPECT_EQ(u3test::differingPixels(*hidden, picture()), 0);

    bubble->bHidden = false;
    qel->bDebugLock = false;
    draw(grass);
    qel->bDebugLock = true;
    const u3test::PixelBox counters = u3test::differenceBox(*shown, picture());
    ASSERT_FALSE(counters.empty());
    // Below the bubble's anchor, which the mouse left of and below the camera puts at the
    // bubble's bottom-left corner.
    EXPECT_GE(counters.top, 300 - static_cast<int>(bubble->position.y) + 5);
    EXPECT_LE(counters.left, 400 + static_cast<int>(bubble->position.x) + 2);
}

} // namespace
} // namespace gametest
