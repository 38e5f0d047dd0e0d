/*
 * Makes the concrete screen classes behind the LevelScreens interface, so that the world can ask
 * for them without naming them. Each class getter names the type that its creator returns, and the
 * two must change together. Messages and statistics go to the HUD of the level passed in, which
 * must exist by then. The statistics are added in one call with staggered delays, so no later call
 * has to bring in the next row.
 */
#include "game/screens/GameLevelScreens.h"

#include <iterator>

#include "app/Global.h"
#include "app/HSTdata.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/editor/Editor.h"
#include "game/screens/ContextBackground.h"
#include "game/screens/ContextHUD.h"
#include "game/screens/EndLevelStat.h"
#include "game/screens/OverlayMiniMap.h"
#include "game/screens/OverlayPauseMenu.h"
#include "game/screens/OverlayStats.h"
#include "game/screens/SpeechBubble.h"
#include "game/screens/StatisticsRows.h"
#include "game/world/GameController.h"
#include "language/Language.h"
#include "render/RenderableText.h"

namespace {

// A closing text of the statistics on the HUD: centred, unshadowed, fading in after its delay.
void addClosingText(Context* hud, float y, const UString& text, FontQuad* font, UColor colour, double delay) {
    auto* line = new RenderableText(0.0f, y, 0.0f, text, font, colour);
    line->flags = 36;
    line->bShadow = false;
    line->fadeIn = 1.0;
    line->delay = delay;
    hud->add(line);
}

} // namespace

ContextBlender* GameLevelScreens::newSky() { return new ContextBackground(); }

Context* GameLevelScreens::newHUD() { return new ContextHUD(); }

EditorView* GameLevelScreens::newEditor() { return new Editor(); }

RuntimeClass* GameLevelScreens::skyClass() const { return ContextBackground::classDescriptor(); }

RuntimeClass* GameLevelScreens::hudClass() const { return ContextHUD::classDescriptor(); }

RuntimeClass* GameLevelScreens::editorClass() const { return Editor::classDescriptor(); }

void GameLevelScreens::showMessage(GameController* level, int messenger, const UString& text, float seconds) {
    // The class check is what makes the static_cast below valid.
    QEL_ASSERT(level!=NULL && level->contextHUD!=NULL && IS_KIND_OF(level->contextHUD, ContextHUD));
    if (Messenger* line = static_cast<ContextHUD*>(level->contextHUD)->getMessenger(messenger))
        line->showMessage(text, seconds);
}

ContextOverlay* GameLevelScreens::newOverlay(Overlay which) {
    switch (which) {
    case OVERLAY_PAUSE: return new OverlayPauseMenu();
    case OVERLAY_STATISTICS: return new OverlayStats();
    case OVERLAY_MAP: return new OverlayMiniMap();
    }
    QEL_ERROR("Unknown overlay %d.", static_cast<int>(which));
}

Renderable* GameLevelScreens::newSpeechBubble(Renderable* owner, V3 offset, int kind, bool mirrored,
                                              const UString& text) {
    auto* bubble = new SpeechBubble(owner, offset, kind);
    if (mirrored) {
        // The flip is written straight to the scale, so updateVisuals has to follow.
        bubble->scale = V3(-1.0f, 1.0f, 1.0f);
        bubble->updateVisuals();
    }
    bubble->setText(text, 0.0);
    return bubble;
}

void GameLevelScreens::showStatistics(GameController* level) {
    QEL_ASSERT(level!=NULL && level->contextHUD!=NULL);
    Context* hud = level->contextHUD;
    const int n = GameController::levelNumber();
    const LevelStats& attempt = level->levelStats;
    // Stands in for the profile's record when there is no global; it is static because best refers
    // to it.
    static const LevelStats none;
    // The level number is used as an index without a check, so it must lie within the profile's
    // levels.
    const LevelStats& best = global ? global->profileData.profiles[global->profileData.currentProfile].levels[n] : none;

    using Part = StatisticsRows::Part;
    // The order here is the order on the screen and in time. The last entry is treated as the
    // total: it gets the gap above it, a figure without a plus sign and no shrinking.
    static const Part normalRows[] = {StatisticsRows::APPLES,  StatisticsRows::BONUS_APPLES, StatisticsRows::SWEETS,
                                      StatisticsRows::SECRETS, StatisticsRows::LIVES,        StatisticsRows::TIME,
                                      StatisticsRows::TOTAL};
    static const Part bonusRows[] = {StatisticsRows::SWEETS, StatisticsRows::TIME, StatisticsRows::TOTAL};
    const Part* parts = level->bBonusLevel ? bonusRows : normalRows;
    const size_t count = level->bBonusLevel ? std::size(bonusRows) : std::size(normalRows);

    // The six rows of a normal level run from 200 down to 25 and its total stands at -80; a bonus
    // level has rows at 100 and 65 and its total at -40.
    float y = level->bBonusLevel ? 100.0f : 200.0f;
    double delay = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const StatisticsRows::Row& row = StatisticsRows::row(parts[i]);
        const bool final = i + 1 == count;
        if (final)
            y -= 70.0f; // two empty row places above the total
        auto* stat = new EndLevelStat(qelText(row.label), row.figures(attempt), row.points(attempt), delay, 0.0f, y,
                                      0.0f, row.colour, row.note, StatisticsRows::isNewRecord(parts[i], best),
                                      StatisticsRows::hasFullMarks(parts[i], attempt), final);
        // The HUD takes the row as its child; the pointer is used below only to read the row's
        // duration.
        hud->add(stat);
        y -= 35.0f;
        // The next row starts once this one has played: longer when it shows a badge.
        if (!final)
            delay += stat->rowDuration;
    }

    int width, height;
    GameController::viewSize(&width, &height);
    // One second after the total row starts, when its count is done. Without badges a normal
    // level's total starts at 6 s, so closing is 7, the hint comes at 9 s and the prompt at 12 s;
    // a badge on an earlier row moves all of these by one second.
    const double closing = delay + 1.0;
    // The y values are measured from the bottom edge, with 0 at the middle of the view: for a
    // height of 600 the hint is at -230 and the prompt at -260.
    addClosingText(hud, static_cast<float>(70 - height / 2),
                   qelText(static_cast<Language::StringsEnum>(Language::HINTENDLEVEL0 + n)),
                   global ? global->fontSmallOutline : nullptr, UColor(128, 255, 0, 255), closing + 2.0);
    // Stays empty without an input object or with a key code outside the name table; the prompt is
    // then built with an empty name.
    UString fireKey;
    if (global && qel && qel->input) {
        const int k = global->hst.keys[2 * HSTblock::CONTROL_FIRE];
        if (k >= 0 && k < key::KEY_COUNT)
            fireKey = qel->input->keyNames[k];
    }
    addClosingText(hud, static_cast<float>(40 - height / 2), qelTextWith(Language::PRESSXKEYTOCONTINUE, fireKey),
                   global ? global->fontMedium : nullptr, UColor(255, 255, 255, 255), closing + 5.0);
}
