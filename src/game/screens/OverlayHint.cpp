/*
 * Builds a hint panel from a title, a text and an icon, with the title and icon optional.
 * local_construct first wraps the text and adds up the heights to size the panel, then places the
 * pieces from the top down with the same steps. The constructor only chooses the control that
 * dismisses the overlay, so local_construct has to be called to give it contents.
 */
#include "game/screens/OverlayHint.h"

#include <algorithm>

#include "app/Global.h"
#include "engine/DisplayInfo.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/QelInput.h"
#include "game/screens/ScreenFonts.h"
#include "language/Language.h"
#include "menu/items/MenuGroup.h"
#include "object/LiveChildren.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "render/Skin.h"
#include "render/TextLine.h"
#include "render/TextParagraph.h"
#include "render/TextPhrase.h"

U3_IMPLEMENT_CLASS_ID(OverlayHint, 0x937119d5u, ContextOverlay, BasicLink)

namespace {

constexpr char COLOUR_MARK = 0x1E;
// The mark byte and "{rrggbb}".
constexpr size_t COLOUR_MARK_LENGTH = 9;

// Gives an empty name for a code outside the table or without an input object; qel itself must
// exist.
UString keyName(int32_t code) {
    if (!qel->input || code < 0 || code >= key::KEY_COUNT)
        return UString();
    return qel->input->keyNames[code];
}

} // namespace

OverlayHint::OverlayHint() { setDismissControl(HSTblock::CONTROL_FIRE); }

OverlayHint::~OverlayHint() {}

// Shortens a text to at most limit bytes without splitting a colour mark; the result can be up to
// eight bytes shorter than the limit.
UString OverlayHint::cutText(const UString& text, size_t limit) {
    if (text.size() <= limit)
        return text;
    size_t cut = limit;
    // A mark that starts within its own length before the cut would lose its end.
    const size_t from = cut >= COLOUR_MARK_LENGTH - 1 ? cut - (COLOUR_MARK_LENGTH - 1) : 0;
    // With limit 100 the scan covers 99 down to 92. A mark at 92 would need byte 100 and is
    // dropped whole, while one at 91 ends at 99 and stays.
    for (size_t i = cut; i-- > from;)
        if (text[i] == COLOUR_MARK) {
            cut = i;
            break;
        }
    return UString(text.substr(0, cut));
}

void OverlayHint::local_construct(const UString& title, const UString& text, Skin* icon) {
    FontQuad* titleFont = smallCodepageFont();
    QEL_ASSERT(titleFont!=NULL);
    FontQuad* textFont = findResource<FontQuad>("fontSmall");
    FontQuad* lastLineFont = findResource<FontQuad>("fontTiny");
    const int lineHeight = textFont->maxHeight;
    // Text wraps at three quarters of the view's width, for example 600 of 800.
    const int maxWidth = static_cast<int>(0.75f * getDisplayInfo().fovWidth);

    TextParagraph* paragraph = new TextParagraph(text, textFont, maxWidth);
    int lines = 0;
    for (BasicLink* node = paragraph->firstChild; node; node = node->next)
        ++lines;

    int width = MIN_WIDTH, height = 0;
    const int titleStep = static_cast<int>(1.25f * static_cast<float>(titleFont->maxHeight));
    if (!title.empty()) {
        width = std::max(width, titleFont->getTextSizeWithMarkup(title).width);
        height += titleStep;
    }
    if (icon) {
        width = std::max(width, static_cast<int>(icon->width));
        height += lineHeight + static_cast<int>(icon->height);
    }
    width = std::max(width, static_cast<int>(paragraph->width));
    // Rounds down to an even number, 135 to 134 for example, so that the halves used for centring
    // are whole units.
    height = 2 * static_cast<int>(static_cast<float>(lines * lineHeight + height) * 0.5f);
    width = 2 * static_cast<int>(static_cast<float>(width) * 0.5f);
    // The panel is at least as wide as it is high.
    width = std::max(width, height);
    panelWidth = width;
    panelHeight = height;

    add(new MenuGroup(0.0f, 0.0f, 0.0f, UString(), static_cast<float>(width + MARGIN),
                      static_cast<float>(height + MARGIN), false));
    const UColor white(255, 255, 255, 255);
    // y starts at the top edge of the contents, and each block moves it down by the step it added
    // to the height above. Change a step in both places, or the contents no longer fit the panel.
    float y = static_cast<float>(height) * 0.5f;
    if (!title.empty()) {
        RenderableText* caption = new RenderableText(0.0f, y, 0.0f, title, titleFont, white);
        caption->flags = FONT_CENTER;
        caption->bShadow = false;
        add(caption);
        y -= static_cast<float>(titleStep);
    }
    if (icon) {
        Renderable* picture = new Renderable();
        picture->position = V3(0.0f, y + icon->origin.y - 0.5f * icon->height, 0.0f);
        picture->pSkin = icon;
        picture->updateVisuals();
        add(picture);
        y -= static_cast<float>(lineHeight) + icon->height;
    }
    for (TextLine* line : liveChildren<TextLine>(paragraph)) {
        // Each line is centred by its own width: one 300 wide starts at -150, and its phrases
        // follow one another from there.
        float x = static_cast<float>(-(line->width / 2));
        for (BasicLink* p = line->firstChild; p; p = p->next) {
            TextPhrase* phrase = static_cast<TextPhrase*>(p);
            // Only phrases without a colour of their own turn white; marked ones keep theirs.
            const UColor colour = phrase->color == TEXT_DEFAULT_COLOUR ? white : phrase->color;
            RenderableText* words = new RenderableText(x, y, 0.0f, phrase->text, textFont, colour);
            words->flags = 0;
            words->bShadow = false;
            add(words);
            x += static_cast<float>(phrase->width);
        }
        y -= static_cast<float>(lineHeight);
    }
    const int32_t useKey = global ? global->hst.keys[2 * HSTblock::CONTROL_FIRE] : 0;
    UString prompt = qelText(Language::PRESSXKEYTOCONTINUE);
    replaceAll(prompt, "%s", keyName(useKey));
    // Placed from the panel's bottom edge, margin included, and 10 units above it, so the prompt
    // takes no part in the height sum.
    RenderableText* last = new RenderableText(0.0f, static_cast<float>(height + MARGIN) * -0.5f + 10.0f, 0.0f, prompt,
                                              lastLineFont, UColor(0, 0, 0, 128));
    last->flags = FONT_CENTER | FONT_BOTTOM;
    last->bShadow = false;
    add(last);
    // The paragraph served only to wrap and measure and was not added as a child, so it is deleted
    // here, once the loops that read its lines are done.
    delete paragraph;
}
