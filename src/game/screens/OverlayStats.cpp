/*
 * Lays out the statistics table from top to bottom: title, one row for each part, ruler, total,
 * and the prompt at a fixed height near the bottom. Label, figures and points come from
 * StatisticsRows, applied to the level controller's record, so a new part is added there and
 * appears here by itself. The texts are made once, so later changes to the record do not show in
 * an open table.
 */
#include "game/screens/OverlayStats.h"

#include "app/Global.h"
#include "app/HSTdata.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/screens/RPC_OverlayStats_construct.h"
#include "game/screens/ScreenFonts.h"
#include "game/screens/StatisticsRows.h"
#include "game/world/GameController.h"
#include "language/Language.h"
#include "menu/items/MenuGroup.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(OverlayStats, 0x02613351u, ContextOverlay, BasicLink)

namespace {

// A missing font counts as height 0, so the layout still runs before the fonts exist.
int fontHeight(FontQuad* font) { return font ? font->maxHeight : 0; }

} // namespace

OverlayStats::OverlayStats() { setDismissControl(HSTblock::CONTROL_ALTFIRE); }

OverlayStats::~OverlayStats() {}

void OverlayStats::local_construct() {
    FontQuad* titleFont = smallCodepageFont();
    FontQuad* tableFont = global ? global->fontSmall : nullptr;
    FontQuad* lastLineFont = global ? global->fontTiny : nullptr;
    const int h = fontHeight(tableFont);

    add(new MenuGroup(0.0f, 0.0f, 0.0f, UString(), 700.0f, 400.0f, false));
    add(RenderableText::unshadowed(0.0f, 150.0f, qelTextIfLoaded(Language::STATISTICS), titleFont, WHITE, FONT_CENTER));

    GameController* controller = GameController::current();
    // Stands in when there is no controller, so that the reference is valid and the table can
    // still be built.
    static LevelStats none;
    LevelStats& s = controller ? controller->levelStats : none;
    // Must come before the rows: the full-mark flags and the total read below belong to this
    // record, and the call works on the controller's own record, not on a copy.
    s.computeScores();

    // The parts' rows, then the total under a ruler.
    float y = 150.0f - static_cast<float>(fontHeight(titleFont));
    float lastRowY = y;
    // TOTAL ends the loop and is drawn separately below, so every part must be numbered before it.
    for (int part = 0; part < StatisticsRows::TOTAL; ++part) {
        const StatisticsRows::Row& row = StatisticsRows::row(static_cast<StatisticsRows::Part>(part));
        const UColor colour = s.bFullMarks[row.fullMarks] ? GREEN : WHITE;
        add(RenderableText::unshadowed(-300.0f, y, qelTextIfLoaded(row.label), tableFont, colour, 0));
        add(RenderableText::unshadowed(150.0f, y, row.figures(s), tableFont, colour, FONT_RIGHT));
        add(RenderableText::unshadowed(300.0f, y, Global::formatPercent(row.points(s)), tableFont, colour, FONT_RIGHT));
        lastRowY = y;
        y -= static_cast<float>(h);
    }

    // One and a half rows below the last part, with the half rounded down. With h = 15 and the
    // last row at 50, the ruler is at 50 - 22 = 28 and the total at 28 - 7 = 21.
    const float rulerY = lastRowY - static_cast<float>(h + h / 2);
    auto* ruler = new Renderable();
    V3 at(0.0f, rulerY, 0.0f);
    V3 scale(2.34375f, 1.0f, 1.0f);
    Skin* rulerSkin = qel && qel->resourceManager ? findResourceIfAny<Skin>("horizontalRuler:0") : nullptr;
    ruler->set(rulerSkin, &at, nullptr, &scale);
    add(ruler);

    const float totalY = rulerY - static_cast<float>(h / 2);
    const UColor totalColour = s.totalScore == LevelStats::MAX_TOTAL ? GREEN : WHITE;
    add(RenderableText::unshadowed(-300.0f, totalY, qelTextIfLoaded(StatisticsRows::row(StatisticsRows::TOTAL).label),
                                   tableFont, totalColour, 0));
    add(RenderableText::unshadowed(300.0f, totalY, Global::formatPercent(s.totalScore), tableFont, totalColour,
                                   FONT_RIGHT));

    UString keyName;
    // Names the first key set by setDismissControl. Key 0 or a number outside the table leaves the
    // name empty, and the placeholder then disappears from the prompt.
    if (qel && qel->input)
        if (const int k = dismissKey1; k > 0 && k < key::KEY_COUNT)
            keyName = qel->input->keyNames[k];
    UString prompt = qelTextIfLoaded(Language::PRESSXKEYTOCONTINUE);
    replaceAll(prompt, "%s", keyName);
    add(RenderableText::unshadowed(0.0f, -190.0f, prompt, lastLineFont, UColor(0, 0, 0, 128),
                                   FONT_CENTER | FONT_BOTTOM));
}
