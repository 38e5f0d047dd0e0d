#include "menu/screens/ContextScroller.h"

#include "engine/DisplayInfo.h"
#include "language/Language.h"
#include "object/LiveChildren.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "scene/Camera.h"

namespace {

const UColor LINE_COLOUR(255, 128, 255, 255);
// One line step is this many font heights.
const double LINE_SPACING = 1.15;
// A line is hidden until it is this far above the bottom edge, and fully shown from this far.
const float FADE_IN_START = 40.0f;
const float FADE_IN_END = 100.0f;
// A line fades over this distance below the top edge, and goes this far above it.
const float FADE_OUT = 50.0f;
const float DELETE_ABOVE = 64.0f;

RenderableText* makeLine(float x, float y, const UString& text, FontQuad* font, UColor colour) {
    RenderableText* line = new RenderableText(x, y, 0.0f, text, font, colour);
    line->bShadow = false;
    return line;
}

} // namespace

ContextScroller::ContextScroller()
    : roll(new QelBase()), nextY(-static_cast<float>(static_cast<int>(getDisplayInfo().fovHeight) / 2)) {
    add(roll);
    bDeleteWhenClosed = true;
}

ContextScroller::~ContextScroller() {}

void ContextScroller::addTitle(const UString& text) {
    FontQuad* font = findResource<FontQuad>("fontLarge");
    roll->add(makeLine(0.0f, nextY, text, font, UColor(255, 255, 255, 255)));
    nextY = static_cast<float>(nextY - LINE_SPACING * font->maxHeight);
}

void ContextScroller::addLine(const UString& left, const UString& right, float yOffset, UColor colour) {
    FontQuad* font = findResource<FontQuad>("fontMediumOutline");
    float y = nextY + yOffset;
    RenderableText* line;
    if (!right.empty()) {
        // The right column starts where the left one ends plus six spaces: three either side of
        // the centre line, whatever the left text.
        float x = -static_cast<float>(font->getTextSize(left + "   ").width);
        line = makeLine(x, y, left + "      " + right, font, colour);
        line->flags = 0;
    } else if (!left.empty()) {
        line = makeLine(0.0f, y, left, font, colour);
        line->flags = FONT_CENTER;
    } else {
        line = makeLine(0.0f, y, UString(), font, colour);
    }
    roll->add(line);
}

void ContextScroller::addLine(const UString& left, const UString& right) {
    addLine(left, right, 0.0f, LINE_COLOUR);
    // The step follows the plain medium font although the line is drawn in its outline cut.
    nextY = static_cast<float>(nextY - LINE_SPACING * findResource<FontQuad>("fontMedium")->maxHeight);
}

void ContextScroller::fillCredits() {
    addTitle(qelText(Language::BRAMBO));
    addLine("", "");
    addLine(qelText(Language::COPYRIGHT), "");
    addLine("", "");
    addLine(qelText(Language::CREDITS1A1), " ");
    addLine(qelText(Language::CREDITS1A2), " ");
    addLine(qelText(Language::CREDITS1A3), qelText(Language::CREDITS1B));
    addLine(qelText(Language::CREDITS2A), qelText(Language::CREDITS2B1));
    addLine(qelText(Language::CREDITS3A), qelText(Language::CREDITS3B));
    addLine(qelText(Language::CREDITS4A), qelText(Language::CREDITS4B));
    addLine(qelText(Language::CREDITS10A), qelText(Language::CREDITS10B1));
    for (int i = 0; i < 76; ++i)
        addLine("", qelText(static_cast<Language::StringsEnum>(Language::CREDITS10B2 + i)));
}

void ContextScroller::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    ViewRect view = pCamera->getViewRectAtDepth(0.0f);
    V3 step(velocity.x * static_cast<float>(dt), velocity.y * static_cast<float>(dt),
            velocity.z * static_cast<float>(dt));
    for (RenderableText* line : liveChildren<RenderableText>(roll)) {
        V3 moved(line->position.x + step.x, line->position.y + step.y, line->position.z + step.z);
        line->set(nullptr, &moved, nullptr, nullptr);
        const float y = moved.y;
        uint8_t alpha = 255;
        if (y > view.top - FADE_OUT)
            alpha = alphaOf((view.top - y) / FADE_OUT);
        else if (y < view.bottom + FADE_IN_END)
            alpha = alphaOf((y - (view.bottom + FADE_IN_START)) / (FADE_IN_END - FADE_IN_START));
        // Lines without red are drawn at half strength.
        if (line->color.r == 0)
            alpha >>= 1;
        line->color.a = alpha;
        line->bHidden = alpha == 0;
        if (y - DELETE_ABOVE > view.top)
            line->pendingDelete = 1;
    }
}
