#include "game/screens/EndLevelStat.h"

#include "app/Global.h"
#include "render/RenderableText.h"

namespace {

FontQuad* rowFont() { return global ? global->fontSmall : nullptr; }

} // namespace

EndLevelStat::EndLevelStat(const UString& label, const UString& value, int score, double delay, float x, float y,
                           float z, UColor starColour, int note, bool bNewRecord, bool bFullMarks, bool bTotal)
    : labelText(new RenderableText(x - 300.0f, y, z, label, rowFont(), UColor(255, 255, 255, 255))),
      valueText(new RenderableText(x + 150.0f, y, z, value, rowFont(), UColor(255, 255, 255, 255))), score(score),
      note(note), starColour(starColour), bNewRecord(bNewRecord), bFullMarks(bFullMarks), bTotal(bTotal) {
    target[0] = x;
    target[1] = y;
    target[2] = z;
    for (RenderableText* text : {labelText, valueText}) {
        text->bShadow = false;
        text->bDeleteAtEnd = false;
    }
    setState(STATE_SHOWN, delay, false);
}

EndLevelStat::~EndLevelStat() {
    // Texts that never became children are still the row's own.
    for (RenderableText* text : {labelText, valueText})
        if (!text->parent)
            delete text;
}

void EndLevelStat::onStateChange() {
    if (state == STATE_SHOWN) {
        add(labelText);
        add(valueText);
    }
}
