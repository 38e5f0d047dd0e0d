// The HUD's message lines and counters: glyphs typed out and faded on their own clock, the
// apple row, the counting score, the clock and the bonus countdown, and the HUD standing still
// while the level is edited.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LevelFlowFixture.h"
#include "HeadlessLevel.h"
#include "app/Global.h"
#include "game/screens/ContextHUD.h"
#include "game/screens/Messenger.h"
#include "game/screens/MessengerChar.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/RenderableText.h"

namespace {

// A font whose capitals are 10 units wide with a spacing of 2, and whose 0xE9 is an 'e' with an
// accent 3 units right and 7 up.
class GlyphFont {
public:
    GlyphFont() {
        for (int c = 'A'; c <= 'Z'; ++c)
            setGlyph(c, 10.0f, 2);
        setGlyph(0xE9, 8.0f, 1);
        accent.width = 4.0f;
        font.symbolData[0xE9].pAccentQuad = &accent;
        font.symbolData[0xE9].accentX = 3;
        font.symbolData[0xE9].accentY = 7;
    }
    FontQuad font;
    Quad glyphs[256];
    Quad accent;

private:
    void setGlyph(int c, float width, int spacing) {
        glyphs[c].width = width;
        glyphs[c].height = 12.0f;
        font.symbolData[c].pQuad = &glyphs[c];
        font.symbolData[c].spacing = spacing;
    }
};

std::vector<MessengerChar*> glyphs(QelBase& messenger) {
    std::vector<MessengerChar*> out;
    for (BasicLink* node = messenger.firstChild; node; node = node->next)
        if (!node->pendingDelete)
            out.push_back(static_cast<MessengerChar*>(node));
    return out;
}

class Messages : public u3test::HeadlessLevel {
protected:
    // Ticks the messenger on its own clock in steps of 0.01 s until `seconds` after the message.
    void runTo(Messenger& m, double seconds) {
        while (now + 0.005 < seconds) {
            now += 0.01;
            m.tick(now, 0.01);
        }
    }
    GlyphFont font;
    double now = 0.0;
};

// Ten characters for 3 s: each starts 0.05 s after the one before, fades in over 0.25 s with a
// squared ramp, and lives 3 s from its start, so the line types out and then vanishes left to
// right.
TEST_F(Messages, TenCharactersTypeOutAndVanishInTurn) {
    QelBase holder;
    Messenger* m = new Messenger(&font.font, 100.0f, 50.0f, 2.0f, true);
    holder.addLast(m);
    m->color = UColor(10, 20, 30, 255);
    m->showMessage("ABCDEFGHIJ", 3.0);

    std::vector<MessengerChar*> line = glyphs(*m);
    ASSERT_EQ(line.size(), 10u);
    // Centred: 10 × (10 + 2) = 120 wide, so the pen starts 60 left of the centre.
    for (size_t i = 0; i < line.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(line[i]->position, V3(40.0f + 12.0f * i, 50.0f, 2.0f));
        EXPECT_EQ(line[i]->pSkin, &font.glyphs['A' + i]);
        EXPECT_DOUBLE_EQ(line[i]->startTime, 0.05 * i);
        EXPECT_EQ(line[i]->duration, 3.0);
        // Nothing shows before the first tick.
        EXPECT_EQ(line[i]->color.a, 0);
    }
    MessengerChar* first = line.front();
    MessengerChar* last = line.back();

    runTo(*m, 0.12);
    EXPECT_EQ(first->color.a, static_cast<int>(255.0 * 0.48 * 0.48));
    EXPECT_EQ(first->color.r, 10);
    EXPECT_EQ(first->color.b, 30);
    runTo(*m, 0.24);
    EXPECT_LT(first->color.a, 255);
    runTo(*m, 0.26);
    EXPECT_EQ(first->color.a, 255);
    runTo(*m, 0.44);
    EXPECT_EQ(last->color.a, 0);
    runTo(*m, 0.50);
    EXPECT_EQ(last->color.a, static_cast<int>(255.0 * 0.2 * 0.2));
    EXPECT_EQ(m->getShownText(), "ABCDEFGHIJ");

    // Fading out over the last 0.25 s of each glyph's life.
    runTo(*m, 2.80);
    EXPECT_EQ(first->color.a, static_cast<int>(255.0 - 255.0 * 0.2 * 0.2));
    runTo(*m, 2.99);
    EXPECT_EQ(glyphs(*m).front(), first);
    runTo(*m, 3.01);
    EXPECT_EQ(glyphs(*m).size(), 9u);
    EXPECT_NE(glyphs(*m).front(), first);
    runTo(*m, 3.44);
    ASSERT_EQ(glyphs(*m).size(), 1u);
    EXPECT_EQ(glyphs(*m).front(), last);
    EXPECT_EQ(m->getShownText(), "ABCDEFGHIJ");
    EXPECT_FALSE(m->pendingDelete);
    runTo(*m, 3.46);
    EXPECT_TRUE(glyphs(*m).empty());
    EXPECT_EQ(m->getShownText(), "");
    // Empty, it leaves its holder (a HUD's messengers are told to stay).
    EXPECT_TRUE(m->pendingDelete);
}

TEST_F(Messages, AnAccentedCharacterIsTwoGlyphsWithOneTiming) {
    Messenger m(&font.font, 0.0f, 0.0f, 0.0f, true);
    m.bDeleteWhenEmpty = false;
    m.showMessage("A\xE9"
                  "B",
                  2.0);
    std::vector<MessengerChar*> line = glyphs(m);
    ASSERT_EQ(line.size(), 4u);
    // 12 + 9 + 12 = 33 wide: the pen starts at -16.
    EXPECT_EQ(line[1]->pSkin, &font.glyphs[0xE9]);
    EXPECT_EQ(line[1]->position, V3(-4.0f, 0.0f, 0.0f));
    EXPECT_EQ(line[2]->pSkin, &font.accent);
    EXPECT_EQ(line[2]->position, V3(-1.0f, 7.0f, 0.0f));
    EXPECT_EQ(line[1]->startTime, line[2]->startTime);
    EXPECT_EQ(line[1]->duration, line[2]->duration);
    // The accent takes no place of its own: the next character follows the base glyph.
    EXPECT_DOUBLE_EQ(line[3]->startTime, 0.1);
    EXPECT_EQ(line[3]->position, V3(5.0f, 0.0f, 0.0f));
}

TEST_F(Messages, ANewMessageReplacesTheOldAndAnEmptyOneOnlyClears) {
    Messenger m(&font.font, 0.0f, 0.0f, 0.0f, true);
    m.bDeleteWhenEmpty = false;
    m.showMessage("ABC", 2.0);
    runTo(m, 1.0);
    m.showMessage("XY", 2.0);
    std::vector<MessengerChar*> line = glyphs(m);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0]->pSkin, &font.glyphs['X']);
    EXPECT_EQ(m.getShownText(), "XY");

    m.showMessage("", 2.0);
    EXPECT_TRUE(glyphs(m).empty());
    EXPECT_EQ(m.getShownText(), "");
    runTo(m, 2.0);
    EXPECT_TRUE(glyphs(m).empty());
    EXPECT_FALSE(m.pendingDelete);
}

// Without per-character animation the line is one text that fades in and out over a second each
// and lasts a second longer than asked.
TEST_F(Messages, AWholeLineIsOneFadingText) {
    Messenger m(&font.font, 5.0f, 6.0f, 0.0f, false);
    m.showMessage("HELLO", 2.0);
    ASSERT_NE(m.firstChild, nullptr);
    EXPECT_EQ(m.firstChild->next, nullptr);
    RenderableText* text = static_cast<RenderableText*>(static_cast<QelBase*>(m.firstChild));
    EXPECT_EQ(text->text, "HELLO");
    EXPECT_EQ(text->position, V3(5.0f, 6.0f, 0.0f));
    EXPECT_EQ(text->flags, 36);
    EXPECT_FALSE(text->bShadow);
    EXPECT_EQ(text->fadeIn, 1.0);
    EXPECT_EQ(text->fadeOut, 1.0);
    EXPECT_EQ(text->duration, 3.0);
    runTo(m, 2.9);
    EXPECT_EQ(m.getShownText(), "HELLO");
    runTo(m, 3.1);
    EXPECT_EQ(m.getShownText(), "");
}

class Hud : public gametest::LevelFlow {
protected:
    void SetUp() override {
        gametest::LevelFlow::SetUp();
        hud = static_cast<ContextHUD*>(controller->contextHUD);
    }
    std::vector<ContextHUD::HudDraw> status() {
        std::vector<ContextHUD::HudDraw> s, c;
        hud->layout(s, c);
        return s;
    }
    std::vector<ContextHUD::HudDraw> countdown() {
        std::vector<ContextHUD::HudDraw> s, c;
        hud->layout(s, c);
        return c;
    }
    static std::vector<std::string> texts(const std::vector<ContextHUD::HudDraw>& items) {
        std::vector<std::string> out;
        for (const ContextHUD::HudDraw& item : items)
            if (!item.skin)
                out.push_back(item.text.c_str());
        return out;
    }
    ContextHUD* hud = nullptr;
};

// An 800 x 600 view: left -400, top 300. Up to ten apples get large icons 25 apart, more get
// small ones 16 apart; the bar ends behind the last icon; apples got are lit.
TEST_F(Hud, TheAppleRowSizesItsIconsByTheNumberOfApples) {
    struct Case {
        int total;
        int got;
        const char* icon;
        int spacing;
    };
    for (const Case& c : {Case{10, 3, "gui-game-hud:1", 25}, Case{11, 0, "gui-game-hud:2", 16},
                          Case{1, 1, "gui-game-hud:1", 25}, Case{20, 20, "gui-game-hud:2", 16}}) {
        SCOPED_TRACE(c.total);
        controller->levelStats.applesTotal = c.total;
        controller->levelStats.applesGot = c.got;
        std::vector<ContextHUD::HudDraw> items = status();
        ASSERT_GE(items.size(), static_cast<size_t>(c.total + 1));
        EXPECT_STREQ(items[0].skin, "gui-game-hud:0");
        EXPECT_EQ(items[0].at, V3(-470.0f + c.total * c.spacing, 300.0f, 0.0f));
        for (int i = 0; i < c.total; ++i) {
            const ContextHUD::HudDraw& icon = items[1 + i];
            EXPECT_STREQ(icon.skin, c.icon);
            EXPECT_EQ(icon.at, V3(-272.0f + i * c.spacing, 280.0f, 0.0f));
            EXPECT_EQ(icon.colour, i < c.got ? UColor(255, 255, 255, 255) : UColor(0, 0, 0, 128));
        }
        EXPECT_EQ(items[1 + c.total].skin, nullptr);
    }
}

// The score is counted up linearly to 3 above the score at 1.25 of the range per second, and
// the number shown never passes the score.
TEST_F(Hud, TheScoreCountsUpWithoutPassingTheScore) {
    double t = 0.0;
    for (int i = 0; i < 60; ++i)
        hud->tickContents(t += 0.02, 0.02);
    EXPECT_EQ(hud->shownScore(), 0);

    controller->levelStats.score = 500;
    int previous = 0;
    double arrived = -1.0;
    for (int i = 1; i <= 60; ++i) {
        hud->tickContents(t += 0.02, 0.02);
        const int shown = hud->shownScore();
        EXPECT_GE(shown, previous);
        EXPECT_LE(shown, 500);
        if (shown == 500 && arrived < 0.0)
            arrived = i * 0.02;
        previous = shown;
    }
    EXPECT_NEAR(arrived, 0.8, 0.021);
    std::vector<std::string> shown = texts(status());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "500");

    // A drop shows at once: the counter is never above the score.
    controller->levelStats.score = 20;
    EXPECT_EQ(hud->shownScore(), 20);
}

TEST_F(Hud, TheClockShowsMinutesAndSecondsOnlyWithTheOption) {
    controller->levelStats.time = 75.9;
    global->hst.bShowClock = 0;
    EXPECT_EQ(texts(status()), std::vector<std::string>({"0"}));

    global->hst.bShowClock = 1;
    std::vector<ContextHUD::HudDraw> items = status();
    ASSERT_GE(items.size(), 3u);
    const ContextHUD::HudDraw* clock = &items[items.size() - 3];
    const UColor pink(252, 183, 250, 255);
    struct Expected {
        const char* text;
        float x;
        int flags;
    };
    const Expected expected[] = {{"01", 347.0f, 9}, {":", 350.0f, 5}, {"15", 353.0f, 3}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clock[i].text, expected[i].text);
        EXPECT_STREQ(clock[i].font, "fontMediumOutline");
        EXPECT_EQ(clock[i].at, V3(expected[i].x, 288.0f, 0.0f));
        EXPECT_EQ(clock[i].flags, expected[i].flags);
        EXPECT_EQ(clock[i].colour, pink);
    }
}

// The countdown turns from white to red over its last five seconds.
TEST_F(Hud, TheBonusCountdownTurnsRed) {
    EXPECT_TRUE(countdown().empty());
    controller->bBonusLevel = true;
    struct Case {
        float left;
        const char* whole;
        const char* hundredths;
        UColor colour;
    };
    for (const Case& c : {Case{7.5f, "07", "50", UColor(255, 255, 255, 255)},
                          Case{2.5f, "02", "50", lerpColor(UColor(255, 255, 255, 255), UColor(255, 0, 0, 255), 0.5f)},
                          Case{0.0f, "00", "00", UColor(255, 0, 0, 255)}}) {
        SCOPED_TRACE(c.left);
        controller->timeLeft = c.left;
        std::vector<ContextHUD::HudDraw> items = countdown();
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(texts(items), std::vector<std::string>({c.whole, ".", c.hundredths}));
        const float x[] = {-16.0f, 0.0f, 16.0f};
        const int flags[] = {8, 4, 2};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(items[i].at, V3(x[i], 275.0f, 0.0f));
            EXPECT_EQ(items[i].flags, flags[i]);
            EXPECT_EQ(items[i].colour, c.colour);
        }
    }
    EXPECT_GT(lerpColor(UColor(255, 255, 255, 255), UColor(255, 0, 0, 255), 0.5f).g, 100);
}

// Counts the ticks and draws it receives as a child of the HUD.
class Watcher : public QelBase {
public:
    void tick(double, double) override { ++ticks; }
    void render() override { ++draws; }
    int ticks = 0;
    int draws = 0;
};

TEST_F(Hud, NothingTicksOrDrawsWhileTheLevelIsEdited) {
    Watcher* watcher = new Watcher();
    hud->addLast(watcher);
    controller->levelStats.score = 100;
    hud->messenger1.showMessage("GO", 2.0);
    setEditing(true);
    for (int i = 0; i < 10; ++i)
        hud->tickContents(0.1 * i, 0.1);
    hud->renderContents();
    EXPECT_EQ(watcher->ticks, 0);
    EXPECT_EQ(watcher->draws, 0);
    EXPECT_EQ(hud->scoreCounter.value, 0.0f);
    EXPECT_EQ(hud->messenger1.getShownText(), "GO");

    setEditing(false);
    hud->tickContents(1.1, 0.1);
    hud->renderContents();
    EXPECT_EQ(watcher->ticks, 1);
    EXPECT_EQ(watcher->draws, 1);
    EXPECT_GT(hud->scoreCounter.value, 0.0f);
}

} // namespace
