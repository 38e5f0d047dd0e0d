/*
 * Measures first and places second: setup adds up the height of title, wrapped message and button
 * room, sizes the panel from the sums, then walks a cursor down from the top through the same
 * items. Both passes must use the same steps, or the contents drift off the panel's centre.
 * Afterwards each tick turns a button press into an answer and a close request, which the screen
 * stack carries out.
 */
#include "menu/ContextDialog.h"

#include <algorithm>

#include "audio/Sound.h"
#include "engine/DisplayInfo.h"
#include "language/Language.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuGroup.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "render/TextLine.h"
#include "render/TextParagraph.h"
#include "render/TextPhrase.h"

namespace {

const float MIN_WIDTH = 192.0f;
const float MIN_WIDTH_WITH_BUTTONS = 330.0f;
const float BUTTON_ROOM = 50.0f;
// The panel reaches this far beyond the laid-out contents, half on each side.
const float PANEL_MARGIN = 100.0f;
const float BUTTON_OFFSET = 85.0f;
const int BUTTON_WIDTH = 160;

RenderableText* plainText(float x, float y, float z, const UString& text, FontQuad* font, UColor colour) {
    RenderableText* line = new RenderableText(x, y, z, text, font, colour);
    line->bShadow = false;
    return line;
}

} // namespace

// The stack deletes the dialog after popping it, so it must come from new and its pointer is dead
// once it has closed.
ContextDialog::ContextDialog() : firstCaption(qelText(Language::OK)) { bDeleteWhenClosed = true; }

ContextDialog::~ContextDialog() {}

void ContextDialog::setup() {
    if (result)
        *result = -1;

    FontQuad* fontMedium = findResource<FontQuad>("fontMedium");
    FontQuad* fontLarge = findResource<FontQuad>("fontLarge");
    TextParagraph paragraph(message, fontMedium, static_cast<int>(getDisplayInfo().fovWidth * 0.75f));
    // Cut to whole units: a font height of 15 gives 18.75, so lines stand 18 apart.
    const float lineGap = static_cast<float>(static_cast<int>(fontMedium->maxHeight * 1.25));
    const float titleHeight = static_cast<float>(fontLarge->maxHeight);

    float width = MIN_WIDTH;
    float height = 0.0f;
    if (!title.empty()) {
        // The title is not wrapped, so a long one widens the panel instead.
        width = std::max(width, static_cast<float>(fontLarge->getTextSize(title).width));
        height += titleHeight + lineGap;
    }
    int lines = 0;
    for (BasicLink* node = paragraph.firstChild; node; node = node->next)
        ++lines;
    width = std::max(width, static_cast<float>(paragraph.width));
    height += static_cast<float>(lines) * lineGap;

    int buttons = (firstCaption.empty() ? 0 : 1) + (secondCaption.empty() ? 0 : 1);
    if (buttons > 0) {
        height += lineGap + BUTTON_ROOM;
        width = std::max(width, MIN_WIDTH_WITH_BUTTONS);
    }
    // With two buttons the flag keeps its value, as a question needs a definite choice.
    if (buttons < 2)
        bFireCloses = true;
    // Never taller than wide.
    width = std::max(width, height);

    // The cursor is an offset from the centre, starting at the top of the contents. With a gap of
    // 18, two message lines, one button and no title, the height is 36 + 18 + 50 = 104 and the
    // cursor starts at 52.
    float cursor = height / 2;
    add(new MenuGroup(centre.x, centre.y, centre.z, "", width + PANEL_MARGIN, height + PANEL_MARGIN, true));

    if (!title.empty()) {
        add(plainText(centre.x, centre.y + cursor, centre.z, title, fontLarge, WHITE));
        cursor -= titleHeight + lineGap;
    }

    // Each line is centred as a whole and drawn piece by piece from its left edge, so that
    // coloured pieces keep their order and spacing.
    for (BasicLink* node = paragraph.firstChild; node; node = node->next) {
        TextLine* line = static_cast<TextLine*>(node);
        int x = -line->width / 2;
        for (BasicLink* piece = line->firstChild; piece; piece = piece->next) {
            TextPhrase* phrase = static_cast<TextPhrase*>(piece);
            UColor colour = phrase->color == TEXT_DEFAULT_COLOUR ? WHITE : phrase->color;
            RenderableText* text = plainText(centre.x + static_cast<float>(x), centre.y + cursor, centre.z,
                                             phrase->text, fontMedium, colour);
            text->flags = 3;
            add(text);
            x += phrase->width;
        }
        cursor -= lineGap;
    }

    if (buttons > 0) {
        // This always comes to 25 above the bottom of the contents. In the example above the
        // cursor has reached 16, so the offset is 16 - 18 - 25 = -27, with the bottom at -52.
        float y = centre.y + cursor - lineGap - 25.0f;
        if (!firstCaption.empty()) {
            float x = buttons == 2 ? centre.x - BUTTON_OFFSET : centre.x;
            firstButton = new MenuButton(x, y, centre.z, firstCaption, "");
            firstButton->setWidth(BUTTON_WIDTH);
            add(firstButton);
        }
        if (!secondCaption.empty()) {
            secondButton = new MenuButton(centre.x + BUTTON_OFFSET, y, centre.z, secondCaption, "");
            secondButton->setWidth(BUTTON_WIDTH);
            add(secondButton);
        }
    }
}

void ContextDialog::onActivate(bool firstTime) {
    // Coming back to the top after another screen covered the dialog stays silent.
    if (firstTime)
        findResource<Sound>("pop")->play(1.0f);
}

void ContextDialog::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    // A button pointer stays null when its caption was empty.
    if (firstButton && firstButton->wasPressed()) {
        if (result)
            *result = 0;
        // Only a request: the stack pops the dialog at the start of its next tick, so the members
        // remain usable here.
        bCloseRequested = true;
    }
    if (secondButton && secondButton->wasPressed()) {
        if (result)
            *result = 1;
        bCloseRequested = true;
    }
}

void ContextDialog::renderContents() {
    // The stack draws only its top screen, so the dialog has to draw the one below itself. With no
    // screen there the cast gives null and only the dialog appears.
    if (Context* beneath = dynamic_cast<Context*>(prev))
        beneath->doRender();
    Context::renderContents();
}
