/*
 * Shows a name panel and edits the name from the characters typed since the last frame. Each tick
 * filters the typed text, centres and blinks the display, and only then looks at OK and Return, so
 * a name and its Return arriving in one frame are both honoured. Accepting creates the profile and
 * requests the close. Drawing starts with the screen beneath, so that the panel appears over it.
 */
#include "menu/screens/ContextNewUser.h"

#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuGroup.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"

namespace {
// The left edge of the text at its x.
constexpr int TYPED_NAME_FLAGS = 2;
} // namespace

ContextNewUser::ContextNewUser() {
    bDeleteWhenClosed = true;
    bEscapeCloses = false;
    findResource<Sound>("pop")->playRandomPitch();
    add(new MenuGroup(0.0f, 0.0f, 0.0f, qelText(Language::ENTERYOURNAME), 640.0f, 256.0f, true));
    nameText = new RenderableText(0.0f, 50.0f, 0.0f, "", global->fontLarge, UColor(255, 255, 255, 255));
    nameText->bShadow = false;
    nameText->flags = TYPED_NAME_FLAGS;
    add(nameText);
    okButton = new MenuButton(0.0f, -80.0f, 0.0f, qelText(Language::OK), "");
    okButton->setWidth(160);
    add(okButton);
}

ContextNewUser::~ContextNewUser() {}

bool ContextNewUser::isAllowed(char c) {
    // The cast makes the test independent of whether char is signed: byte 0xE9 counts as 233 and
    // is refused.
    const unsigned char code = static_cast<unsigned char>(c);
    return code >= 32 && code <= 125 && code != 96;
}

void ContextNewUser::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);

    QelInput* input = qel->input;
    // Every character typed since the last frame, however quickly the keys went up again.
    const UString typed = input ? input->typedText : UString();
    bool returnTyped = false;
    for (char c : typed) {
        if (c == QelInput::CHAR_BACKSPACE && !name.empty()) {
            findResource<Sound>("typewriter")->play(0.5f);
            name.pop_back();
        } else if (c == QelInput::CHAR_RETURN) {
            returnTyped = true;
            break; // what follows the name's Return is not the name's
        } else if (name.size() < MAX_NAME_LENGTH && isAllowed(c)) {
            // A character beyond the length limit is dropped silently, just like a refused one.
            findResource<Sound>("typewriter")->playRandomPitch();
            name += c;
        }
    }

    // Laid out with the cursor, so the text stays put while the cursor blinks.
    const int width = global->fontLarge->getTextSize(name + "_").width;
    nameText->position.x = static_cast<float>(-width / 2);
    nameText->updateVisuals();
    // Counts eighths of a time unit and shows the cursor on even counts: at 0.3 the count is 2 and
    // it shows, at 0.4 it is 3 and it is hidden.
    nameText->text = static_cast<long long>(this->time * 8.0) % 2 == 0 ? name + "_" : name;

    // With an empty name the tick ends here, so Return alone cannot create a nameless player.
    okButton->bDisabled = name.empty();
    if (okButton->bDisabled)
        return;
    const bool clicked = okButton->bHover && input && input->isMouseClicked();
    if (clicked || returnTyped) {
        global->profileData.addProfile(name);
        global->hst.bTutorial = 1;
        bCloseRequested = true;
    }
}

void ContextNewUser::renderContents() {
    // The cast gives null when there is no screen beneath or it is not a Context; then only the
    // panel is drawn.
    if (Context* beneath = dynamic_cast<Context*>(prev))
        beneath->doRender();
    ContextMenu::renderContents();
}
