// The in-game overlays over a level in play: which keys open and close them, the close waiting
// for the role's network tick, and the world standing still while one is open; the statistics
// overlay's table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelFlowFixture.h"
#include "WorldTestHelpers.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/world/ContextOverlay.h"
#include "game/screens/ScreenFonts.h"
#include "game/screens/OverlayPauseMenu.h"
#include "game/screens/OverlayStats.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"

using namespace gametest;

namespace {

class Overlays : public LevelFlow {
protected:
    void SetUp() override {
        LevelFlow::SetUp();
        // The statistics key has a second binding.
        global->hst.keys[2 * HSTblock::CONTROL_ALTFIRE + 1] = key::DIK_Z;
        // A table font 20 units high; the title's font, the small code-page font, is the same.
        global->fontSmall = addFont("fontSmall");
        global->fontSmall->maxHeight = 20;
        world = new Probe();
        controller->objectList->addLast(world);
        start();
        runUntil(GameController::STATE_PLAYING);
    }
    void TearDown() override {
        global->fontSmall = nullptr;
        LevelFlow::TearDown();
    }
    ContextOverlay* overlay() { return static_cast<ContextOverlay*>(root->getOverlay()); }

    Probe* world = nullptr;
};

enum Expect { CLOSED, OPEN, FINISHED };

struct Step {
    std::vector<int> down;
    std::vector<int> before;
    double seconds;
    Expect expect;
};

TEST_F(Overlays, KeysOpenAndCloseOverlaysAtTheNetworkTickWhileTheWorldStandsStill) {
    const int ESC = key::DIK_ESCAPE, PAUSE = key::DIK_PAUSE, X = key::DIK_X, Z = key::DIK_Z;
    const double F = FRAME; // a network tick in every frame
    struct Case {
        const char* name;
        const RuntimeClass* opens;
        std::vector<Step> steps;
    } cases[] = {
        {"Escape opens the pause menu; the held opening press does not close it, a second press does",
         OverlayPauseMenu::classDescriptor(),
         {{{ESC}, {}, F, OPEN},
          {{ESC}, {ESC}, F, OPEN},
          {{}, {ESC}, F, OPEN},
          {{}, {}, F, OPEN},
          {{ESC}, {}, F, FINISHED},
          {{ESC}, {ESC}, F, CLOSED},
          {{}, {}, F, CLOSED}}},
        {"Pause opens the pause menu but does not close it; Escape does",
         OverlayPauseMenu::classDescriptor(),
         {{{PAUSE}, {}, F, OPEN},
          {{}, {}, F, OPEN},
          {{PAUSE}, {}, F, OPEN},
          {{}, {}, F, OPEN},
          {{ESC}, {}, F, FINISHED},
          {{}, {}, F, CLOSED}}},
        {"the first binding of the statistics key opens the table, the second closes it",
         OverlayStats::classDescriptor(),
         {{{X}, {}, F, OPEN}, {{}, {X}, F, OPEN}, {{Z}, {}, F, FINISHED}, {{}, {Z}, F, CLOSED}}},
        {"the second binding opens it, the first closes it",
         OverlayStats::classDescriptor(),
         {{{Z}, {}, F, OPEN}, {{}, {}, F, OPEN}, {{X}, {}, F, FINISHED}, {{}, {}, F, CLOSED}}},
        {"the statistics key held from before the table opened does nothing until pressed again",
         OverlayStats::classDescriptor(),
         {{{X}, {}, F, OPEN},
          {{X}, {X}, F, OPEN},
          {{X, Z}, {X, Z}, F, OPEN},
          {{}, {X}, F, OPEN},
          {{X}, {}, F, FINISHED},
          {{}, {}, F, CLOSED}}},
        // After a frame with a network tick the next one falls 0.05 s later: in the third of
        // the frames of 0.02 s.
        {"closing waits for the next network tick",
         OverlayPauseMenu::classDescriptor(),
         {{{ESC}, {}, F, OPEN},
          {{ESC}, {}, 0.02, OPEN},
          {{}, {}, 0.02, OPEN},
          {{}, {}, 0.02, FINISHED},
          {{}, {}, 0.02, CLOSED},
          {{}, {}, F, CLOSED}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(overlay(), nullptr);
        ContextOverlay* opened = nullptr;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i);
            const bool frozen = overlay() != nullptr;
            const int worldTicks = world->ticks;
            const double levelTime = controller->time;
            const double clockTime = controller->levelStats.time;
            const int clockFrames = controller->clockFrames;

            engine.setFrameDelta(s.seconds);
            frame(s.down, s.before);

            // While an overlay is open at the start of a frame, including the frame that
            // removes it, nothing of the level runs.
            if (frozen) {
                EXPECT_EQ(world->ticks, worldTicks);
                EXPECT_EQ(controller->time, levelTime);
                EXPECT_EQ(controller->levelStats.time, clockTime);
                EXPECT_EQ(controller->clockFrames, clockFrames);
            } else {
                // Frames of 0.02 s are taken in two steps of 0.01 s.
                EXPECT_EQ(world->ticks, worldTicks + (s.seconds == F ? WORLD_STEPS_A_FRAME : 2));
                EXPECT_GT(controller->levelStats.time, clockTime);
            }
            switch (s.expect) {
            case CLOSED: EXPECT_EQ(overlay(), nullptr); break;
            case OPEN:
            case FINISHED:
                ASSERT_NE(overlay(), nullptr);
                if (!opened)
                    opened = overlay();
                EXPECT_EQ(overlay(), opened) << "one overlay from opening to closing";
                EXPECT_EQ(overlay()->getRuntimeClass(), c.opens);
                EXPECT_EQ(overlay()->finished, s.expect == FINISHED);
                break;
            }
        }
        engine.setFrameDelta(FRAME);
    }
}

std::vector<RenderableText*> textsOf(QelBase* parent) {
    std::vector<RenderableText*> texts;
    for (BasicLink* node = parent->firstChild; node; node = node->next)
        if (auto* t = dynamic_cast<RenderableText*>(static_cast<QelBase*>(node)))
            texts.push_back(t);
    return texts;
}

TEST_F(Overlays, TheStatisticsTableShowsThePartScoresOfTheRunSoFar) {
    LevelStats& s = controller->levelStats;
    s.applesTotal = 10;
    s.applesGot = 10;
    s.sweetsTotal = 4;
    s.sweetsGot = 3;
    s.livesLost = 2;
    s.parTime = 60.0;
    frame({key::DIK_X}, {});
    auto* stats = dynamic_cast<OverlayStats*>(overlay());
    ASSERT_NE(stats, nullptr);
    const std::vector<RenderableText*> texts = textsOf(stats);
    // The title, six rows of three texts, the total's two and the last line.
    ASSERT_EQ(texts.size(), 1u + 18u + 2u + 1u);
    const UColor white(255, 255, 255, 255), green(0, 255, 0, 255);
    struct Row {
        const char* label;
        std::string figures;
        int score;
        UColor colour;
    } rows[] = {
        {"Apples", "10/10", s.applesPart, green},
        {"Bonus apples", "0/0", s.bonusApplesPart, white},
        {"Sweets", "3/4", s.sweetsPart, white},
        {"Secrets", "0/0", s.secretsPart, white},
        {"Lives lost", "2", s.livesPart, white},
        {"Time", std::string(Global::formatTime(s.time).c_str()) + "/01:00", s.timePart, green},
    };
    EXPECT_EQ(texts[0]->text, "Statistics");
    EXPECT_EQ(texts[0]->position.y, 150.0f);
    // The rows one font height apart below the title, which is in the small code-page font (the
    // small font); the ruler a row and a half below the last, and the total half a row below the
    // ruler.
    EXPECT_EQ(texts[0]->pFont, smallCodepageFont());
    EXPECT_EQ(texts[0]->pFont, global->fontSmall);
    EXPECT_EQ(texts[1]->position.y, 130.0f);
    EXPECT_EQ(texts[19]->position.y, -10.0f);
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(rows[r].label);
        RenderableText* const* row = &texts[1 + 3 * r];
        EXPECT_EQ(row[0]->text, rows[r].label);
        EXPECT_EQ(row[1]->text, rows[r].figures.c_str());
        EXPECT_EQ(row[2]->text, Global::formatPercent(rows[r].score));
        const float xs[] = {-300.0f, 150.0f, 300.0f};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(row[i]->position.x, xs[i]);
            EXPECT_EQ(row[i]->position.y, 130.0f - 20.0f * static_cast<float>(r));
            EXPECT_EQ(row[i]->color, rows[r].colour);
            EXPECT_FALSE(row[i]->bShadow);
        }
    }
    EXPECT_EQ(texts[19]->text, "Total");
    EXPECT_EQ(texts[21]->text, UString("Press ") + engine.input().keyNames[key::DIK_X] + UString(" to continue"));
    EXPECT_EQ(texts[21]->position.y, -190.0f);
}

TEST_F(Overlays, TheStatisticsTotalIsGreenAtExactlyFullMarks) {
    struct Case {
        int sweetsGot;
        int total;
        UColor colour;
    } cases[] = {{1000, 1000, UColor(0, 255, 0, 255)}, {999, 999, UColor(255, 255, 255, 255)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // On a bonus level the sweets alone make the total.
        LevelStats& s = controller->levelStats;
        s.bBonusLevel = 1;
        s.sweetsTotal = 1000;
        s.sweetsGot = c.sweetsGot;
        frame({key::DIK_X}, {});
        ASSERT_NE(dynamic_cast<OverlayStats*>(overlay()), nullptr);
        ASSERT_EQ(s.totalScore, c.total);
        const std::vector<RenderableText*> texts = textsOf(overlay());
        ASSERT_EQ(texts.size(), 22u);
        EXPECT_EQ(texts[19]->color, c.colour);
        EXPECT_EQ(texts[20]->color, c.colour);
        EXPECT_EQ(texts[20]->text, Global::formatPercent(c.total));
        frame({key::DIK_X}, {});
        frame();
        ASSERT_EQ(overlay(), nullptr);
    }
}

} // namespace
