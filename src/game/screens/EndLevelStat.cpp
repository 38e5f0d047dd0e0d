/*
 * Plays one statistics row as a chain of states. onStateChange does the work due on entering a
 * state and schedules the next, while tick drives the two states that change every frame, counting
 * and moving. The constructor makes the texts and badges, but they become children only when their
 * state shows them, and until then the row itself owns them. The start positions used for showing
 * and for flying must agree, or the pieces jump when the flight begins.
 */
#include "game/screens/EndLevelStat.h"

#include <algorithm>
#include <cmath>

#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/Angles.h"
#include "engine/Qel.h"
#include "fx/EffectGlint.h"
#include "game/screens/ScreenFonts.h"
#include "language/Language.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "render/Skin.h"

namespace {
// Where the texts and badges are shown before they fly to the table.
const V3 LABEL_START(-350.0f, 0.0f, 0.0f);
const V3 VALUE_START(100.0f, 0.0f, 0.0f);
const V3 SCORE_START(350.0f, 0.0f, 0.0f);
constexpr float BADGE_Y = -100.0f;
FontQuad* rowFont() { return smallCodepageFont(); }

// The rows settle into the table at half size, which sets the total row apart from them; but a
// small font shrunk that far is a smudge on the screen, so a row never settles lower than this
// many field-of-view units (at 800 x 600, screen pixels).
constexpr float READABLE_ROW_HEIGHT = 18.0f;

// Gives the scale a row shrinks to, between half and full size. A font 24 high gives 18 / 24 =
// 0.75, one 40 high gives 0.45 and is held at 0.5, and one 12 high gives 1.5 and is held at 1. The
// early return also keeps a zero height out of the division.
float settledScale() {
    const FontQuad* font = rowFont();
    if (!font || font->maxHeight <= 0)
        return 0.5f;
    return std::clamp(READABLE_ROW_HEIGHT / static_cast<float>(font->maxHeight), 0.5f, 1.0f);
}

RenderableText* rowText(const V3& at, const UString& text, int flags) {
    auto* t = new RenderableText(at.x, at.y, at.z, text, rowFont(), UColor(255, 255, 255, 255));
    t->flags = flags;
    t->bShadow = false;
    t->fadeIn = 0.5;
    // The row keeps pointers to its texts and moves them in later states, so they must not remove
    // themselves.
    t->bDeleteAtEnd = false;
    return t;
}

Renderable* badge(const char* skinName, UColor colour) {
    auto* b = new Renderable();
    b->color = colour;
    b->set(findResourceIfAny<Skin>(skinName), nullptr, nullptr, nullptr);
    return b;
}

V3 lerp(const V3& a, const V3& b, float e) {
    return V3(a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e, a.z + (b.z - a.z) * e);
}

// Both helpers pass null for the parts of the renderable that are to stay as they are.
void moveTo(Renderable* r, const V3& at) { r->set(nullptr, const_cast<V3*>(&at), nullptr, nullptr); }

void scaleTo(Renderable* r, float s) {
    V3 scale(s, s, 1.0f);
    r->set(nullptr, nullptr, nullptr, &scale);
}

} // namespace

EndLevelStat::EndLevelStat(const UString& label, const UString& value, int score, double delay, float x, float y,
                           float z, UColor starColour, int note, bool bNewRecord, bool bFullMarks, bool bTotal)
    : score(score), note(note), starColour(starColour), bNewRecord(bNewRecord), bFullMarks(bFullMarks), bTotal(bTotal) {
    target[0] = x;
    target[1] = y;
    target[2] = z;
    // Follows from the delays below: half a second until counting and half a second of counting
    // make 1 s, and a badge holds the row in the middle for 1 s more. The next row thus starts as
    // this one leaves the middle; change these times together.
    rowDuration = bFullMarks || bNewRecord ? 2.0 : 1.0;
    labelText = rowText(LABEL_START, label, FONT_VCENTER);
    valueText = rowText(VALUE_START, value, FONT_RIGHT | FONT_VCENTER);
    // Stays empty until counting starts, and for good when the score is below 1.
    scoreText = rowText(SCORE_START, UString(), FONT_RIGHT | FONT_VCENTER);
    if (bFullMarks)
        star = badge("statsStar:0", starColour);
    if (bNewRecord)
        trophy = badge("statsTrophy:0", UColor(255, 255, 255, 255));
    setState(STATE_SHOWN, delay, false);
}

EndLevelStat::~EndLevelStat() {
    // Texts and badges that never became children are still the row's own.
    for (Renderable* r : {static_cast<Renderable*>(labelText), static_cast<Renderable*>(valueText),
                          static_cast<Renderable*>(scoreText), star, trophy})
        if (r && !r->parent)
            delete r;
}

void EndLevelStat::tick(double time, double dt) {
    QelBase::tick(time, dt);
    if (state == STATE_COUNTING) {
        // Counting takes half a second and slows towards the end. For a score of 40, p is 0.5
        // after 0.25 s and the figure shows 75 %, that is 30; at p = 1 it is exactly the score.
        const double p = std::min(2.0 * timeInState, 1.0);
        const int shown = static_cast<int>((1.0 - (1.0 - p) * (1.0 - p)) * score);
        if (score >= 1) {
            const UString percent = Global::formatPercent(shown);
            scoreText->text = bTotal ? percent : UString(UString("+") + percent);
        }
        if (p >= 1.0)
            setState(STATE_BADGES, 0.0, false);
    } else if (state == STATE_MOVING) {
        // Nothing here leaves this state, so after one second g stays at 1 and each tick sets the
        // same resting values. Half way, at g = 0.5, e is 0.75: a label bound for x = -280 is then
        // at -297.5.
        const double g = std::min(timeInState, 1.0);
        const float e = static_cast<float>(1.0 - (1.0 - g) * (1.0 - g));
        const V3 to(target[0], target[1], target[2]);
        // The total row keeps its full size. With a settled scale of 0.5 the other rows are at
        // 0.625 when e is 0.75.
        if (!bTotal)
            for (RenderableText* t : {labelText, valueText, scoreText})
                scaleTo(t, 1.0f - (1.0f - settledScale()) * e);
        moveTo(labelText, lerp(LABEL_START, V3(to.x - 280.0f, to.y, to.z), e));
        moveTo(valueText, lerp(VALUE_START, to, e));
        moveTo(scoreText, lerp(SCORE_START, V3(to.x + 200.0f, to.y, to.z), e));
        const bool both = star && trophy;
        const auto fly = [&](Renderable* b, const char* texture, float fromX, float toX) {
            if (!b)
                return;
            if (g < 1.0) {
                // On the way the big picture shrinks towards 0.35 in the total row and 0.25 in the
                // others.
                scaleTo(b, 1.0f + (bTotal ? -0.65f : -0.75f) * e);
            } else {
                // At rest the badge takes the small picture made for the table.
                const UString small = formatString("%s:%d", texture, bTotal ? 1 : 2);
                if (Skin* skin = findResourceIfAny<Skin>(small.c_str()))
                    b->set(skin, nullptr, nullptr, nullptr);
                scaleTo(b, 1.0f);
            }
            moveTo(b, lerp(V3(fromX, BADGE_Y, 0.0f), V3(to.x + toX, to.y, to.z), e));
        };
        // The starting x values repeat those of STATE_BADGES: -100 and 100 for a pair, 0 for a
        // single badge.
        fly(star, "statsStar", both ? -100.0f : 0.0f, 250.0f);
        fly(trophy, "statsTrophy", both ? 100.0f : 0.0f, bTotal ? 293.0f : 280.0f);
    }
}

void EndLevelStat::onStateChange() {
    switch (state) {
    case STATE_SHOWN:
        add(labelText);
        add(valueText);
        add(scoreText);
        // The wait equals the texts' fade-in, so counting begins once they are fully visible.
        setState(STATE_COUNTING, 0.5, false);
        break;
    case STATE_COUNTING:
        if (score > 0)
            if (Sound* bell = findResourceIfAny<Sound>("bellSmall"))
                bell->playNote(note);
        break;
    case STATE_BADGES: {
        const int n = (bFullMarks ? 1 : 0) + (bNewRecord ? 1 : 0);
        // A pair stands at -100 and 100, since show moves x on by 200 after each badge. The star
        // has to be shown first to match the flight.
        float x = n == 2 ? -100.0f : 0.0f;
        const bool glints = effectsDetail() >= 1;
        const auto show = [&](Renderable* b, UColor glint, Language::StringsEnum caption) {
            moveTo(b, V3(x, BADGE_Y, 0.0f));
            add(b);
            if (glints)
                add(new EffectGlint(50, x, BADGE_Y, 0.0f, 100.0f, 200.0f, 0.0f, 2.0f * PI, glint, 1.0));
            FontQuad* outline = global ? global->fontSmallOutline : nullptr;
            // The caption is a child of the row, not of the badge, so it stays in the middle when
            // the badge flies off after one second and ends by its own two-second duration.
            auto* text = new RenderableText(x, BADGE_Y, 0.0f, qelTextIfLoaded(caption), outline, WHITE);
            text->flags = FONT_CENTER | FONT_VCENTER;
            text->bShadow = false;
            text->fadeIn = 0.5;
            text->fadeOut = 0.5;
            text->duration = 2.0;
            add(text);
            x += 200.0f;
        };
        if (bFullMarks)
            show(star, star->color, Language::PERFECT);
        if (bNewRecord)
            show(trophy, UColor(255, 255, 0, 255), Language::NEWRECORD);
        if (n >= 1) {
            if (Sound* vibe = findResourceIfAny<Sound>("vibe"))
                vibe->playNote(note);
            if (Sound* bang = findResourceIfAny<Sound>("fireworkBang"))
                bang->playRandomPitch();
            // Leaves the badges one second in the middle; a row without any flies off at once.
            setState(STATE_MOVING, 1.0, false);
        } else {
            setState(STATE_MOVING, 0.0, false);
        }
        break;
    }
    default: break;
    }
}
