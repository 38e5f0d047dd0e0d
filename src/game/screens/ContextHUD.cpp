/*
 * Turns the level's counters into a list of pictures and texts and draws them around the two
 * message lines. Ticking lets an animated counter chase the score; drawing has layout work out
 * both lists afresh, then draws status, messages and countdown in that order, so the countdown
 * lies on top. The level is looked up anew on each use and no pointer to it is kept; without one
 * the lists stay empty.
 */
#include "game/screens/ContextHUD.h"

#include "app/Global.h"
#include "engine/DisplayInfo.h"
#include "engine/Qel.h"
#include "engine/Truncate.h"
#include "game/world/GameController.h"
#include "language/Language.h"
#include "language/NumberFormat.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Renderable.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(ContextHUD, 0xeabb58a6u, Context, BasicLink)

namespace {

// The seconds over which a change of the score is counted up: the counter moves by its whole
// range at 1.25 per second.
constexpr float SCORE_RATE = 1.25f;
// The counter aims a little above the score so that it reaches the score itself in time.
constexpr int SCORE_LEAD = 3;

void drawItems(const std::vector<ContextHUD::HudDraw>& items) {
    Renderable sprite;
    sprite.bSkipVisibility = true;
    for (const ContextHUD::HudDraw& item : items) {
        // An item is a picture if it names a skin and a text otherwise. One whose resource is not
        // found is left out and the rest are still drawn.
        if (item.skin) {
            Skin* skin = findResourceIfAny<Skin>(item.skin);
            if (!skin)
                continue;
            V3 at = item.at;
            sprite.set(skin, &at, nullptr, nullptr);
            sprite.color = item.colour;
            sprite.draw();
        } else if (FontQuad* font = findResourceIfAny<FontQuad>(item.font)) {
            font->drawAt(item.at.x, item.at.y, item.at.z, item.colour, item.flags, item.text);
        }
    }
    sprite.pSkin = nullptr;
}

} // namespace

ContextHUD::ContextHUD()
    : messenger1(findResourceIfAny<FontQuad>("fontLarge"), 0.0f, 105.0f, 0.0f, true),
      messenger2(findResourceIfAny<FontQuad>("fontMediumOutline"), 0.0f, 155.0f, 0.0f, true),
      scoreCounter(0, SCORE_RATE, true, false) {
    // The messengers are members of the HUD, not objects made with new, so they must not delete
    // themselves when their last message is gone.
    messenger1.bDeleteWhenEmpty = false;
    messenger2.bDeleteWhenEmpty = false;
}

ContextHUD::~ContextHUD() {}

GameController* ContextHUD::level() const {
    // The nearest controller above the HUD wins, so a HUD inside a level shows that level even if
    // another one is current.
    for (QelBase* up = static_cast<QelBase*>(parent); up; up = static_cast<QelBase*>(up->parent))
        if (IS_KIND_OF(up, GameController))
            return static_cast<GameController*>(up);
    return GameController::current();
}

bool ContextHUD::isEditing() const {
    GameController* c = level();
    return c && c->isEditMode();
}

void ContextHUD::tickContents(double time, double dt) {
    if (isEditing())
        return;
    Context::tickContents(time, dt);
    if (GameController* c = level()) {
        // A score of 500 gives a target of 503; shownScore cuts the surplus off again.
        const float target = static_cast<float>(c->levelStats.score + SCORE_LEAD);
        // The target is set only when it differs, so an unchanged score leaves the running count
        // alone.
        if (scoreCounter.to != target)
            scoreCounter.setTarget(target, 0.0f);
    }
    scoreCounter.tick(time, dt);
    messenger1.tick(time, dt);
    messenger2.tick(time, dt);
}

int ContextHUD::shownScore() const {
    const int counted = static_cast<int>(scoreCounter.value);
    GameController* c = level();
    const int score = c ? c->levelStats.score : counted;
    // The lower of the two is shown: a counter at 502 with a score of 500 shows 500, and a score
    // that drops shows at once.
    return counted < score ? counted : score;
}

void ContextHUD::layout(std::vector<HudDraw>& status, std::vector<HudDraw>& countdown) const {
    status.clear();
    countdown.clear();
    GameController* c = level();
    if (!c)
        return;
    const DisplayInfo display = getDisplayInfo();
    const int w = static_cast<int>(display.fovWidth);
    const int h = static_cast<int>(display.fovHeight);
    // Halved as whole numbers, with the origin in the middle of the view: 800 x 600 gives left
    // -400 and top 300.
    const float left = static_cast<float>(-(w / 2));
    const float top = static_cast<float>(h / 2);

    // The apple row: a bar as long as the row, then one icon per required apple, lit once got.
    // The bar's length is worked out in float: a level file's apple count may be any int.
    const int n = c->levelStats.applesTotal;
    // Ten apples take 250 units at the wide spacing, eleven take 176 at the narrow one.
    const bool large = n <= 10;
    const int spacing = large ? 25 : 16;
    // The bar is one picture moved right by a spacing for each apple, not stretched: four apples
    // put it at left + 30.
    status.push_back({"gui-game-hud:0", nullptr, UString(),
                      V3(left - 70.0f + static_cast<float>(n) * static_cast<float>(spacing), top, 0.0f),
                      UColor(255, 255, 255, 255), 0});
    for (int i = 0; i < n; ++i) {
        // Icons light up from the left by the number got, whichever apples those were.
        const bool got = i < c->levelStats.applesGot;
        status.push_back({large ? "gui-game-hud:1" : "gui-game-hud:2", nullptr, UString(),
                          V3(left + 128.0f + static_cast<float>(i * spacing), top - 20.0f, 0.0f),
                          got ? UColor(255, 255, 255, 255) : UColor(0, 0, 0, 128), 0});
    }

    status.push_back({nullptr, "fontMedium", formatNumber(shownScore()), V3(left + 5.0f, top - 2.0f, 0.0f),
                      UColor(0, 0, 0, 128), 3});

    if (global && global->hst.bShowClock) {
        // 125.7 seconds show as 02:05. Minutes do not roll over into hours, so 4500 seconds show
        // as 75:00.
        const int t = static_cast<int>(c->levelStats.time);
        const float x = left + static_cast<float>(w - 50);
        const float y = top - 12.0f;
        const UColor pink(252, 183, 250, 255);
        // Minutes, colon and seconds are separate items at fixed places, so the colon stays put as
        // the digits change.
        status.push_back({nullptr, "fontMediumOutline", formatString("%02d", t / 60), V3(x - 3.0f, y, 0.0f), pink, 9});
        status.push_back({nullptr, "fontMediumOutline", UString(":"), V3(x, y, 0.0f), pink, 5});
        status.push_back({nullptr, "fontMediumOutline", formatString("%02d", t % 60), V3(x + 3.0f, y, 0.0f), pink, 3});
    }

    if (c->bBonusLevel) {
        // The time starts at the level's par time, which a level file may make anything.
        const float r = c->timeLeft;
        // A float beyond the range of an int has no defined conversion in C++, hence the held
        // limits. 12.5 splits into 12 and 50.
        const int whole = truncateHeld(r, INT32_MIN, INT32_MAX);
        const int hundredths = truncateHeld((r - static_cast<float>(whole)) * 100.0f, -99, 99);
        // White down to 5 seconds, then towards red: 2.5 seconds give 0.5 and 0 gives 1. The clamp
        // keeps longer times white and times below zero red.
        float k = (r - 5.0f) / -5.0f;
        k = k < 0.0f ? 0.0f : k > 1.0f ? 1.0f : k;
        const UColor colour = lerpColor(UColor(255, 255, 255, 255), UColor(255, 0, 0, 255), k);
        const float y = static_cast<float>(h / 2 - 25);
        const UString separator = qel && qel->language ? UString(qelText(Language::DECIMALSEPARATOR)) : UString(".");
        countdown.push_back({nullptr, "fontLarge", formatString("%02d", whole), V3(-16.0f, y, 0.0f), colour, 8});
        countdown.push_back(
            {nullptr, "fontLarge", formatString("%s", separator.c_str()), V3(0.0f, y, 0.0f), colour, 4});
        countdown.push_back({nullptr, "fontLarge", formatString("%02d", hundredths), V3(16.0f, y, 0.0f), colour, 2});
    }
}

void ContextHUD::renderContents() {
    if (isEditing())
        return;
    Context::renderContents();
    std::vector<HudDraw> status, countdown;
    layout(status, countdown);
    drawItems(status);
    messenger1.render();
    messenger2.render();
    drawItems(countdown);
}

// The pointer leads into the HUD itself: the caller must not delete it or keep it longer than the
// HUD lives.
Messenger* ContextHUD::getMessenger(int number) {
    if (number == 1)
        return &messenger1;
    if (number == 2)
        return &messenger2;
    return nullptr;
}
