/*
 * Shows the current player's greeting and sends the player on to other screens from there. Each
 * tick rebuilds the greeting from the profile data, ticks the two child texts, then tests the
 * mouse against the area they cover and colours the greeting by the result. Screens open by being
 * pushed on the global context manager. The tick also keeps bNoPlayer in the settings block in
 * step with whether the current slot is used.
 */
#include "menu/items/MenuUserDisplay.h"

#include <algorithm>

#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/screens/ContextNewUser.h"
#include "menu/screens/ContextUserManager.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/RenderableText.h"

MenuUserDisplay::MenuUserDisplay() {
    const float halfHeight = static_cast<float>(qel->graphics->fovHeight / 2);
    const UColor white(255, 255, 255, 255);
    nameText = new RenderableText(0.0f, halfHeight - 250.0f, 0.0f, "", global->fontMediumOutline, white);
    nameText->bShadow = false;
    add(nameText);
    hintText = new RenderableText(0.0f, halfHeight - 280.0f, 0.0f, qelText(Language::CLICKTOCHANGEPLAYERS),
                                  global->fontSmallOutline, white);
    hintText->bShadow = false;
    add(hintText);
}

MenuUserDisplay::~MenuUserDisplay() {}

// Both lines answer: from the greeting's top (its anchor; the texts hang below their anchors)
// down to the hint line's foot, at least 36 units, and across the wider line, at least 100
// units each side of the centre line.
bool MenuUserDisplay::isUnder(const V3& mouse) const {
    const float top = nameText->position.y;
    float bottom = top - 36.0f;
    float half = 100.0f;
    for (const RenderableText* line : {nameText, hintText}) {
        if (!line->pFont)
            continue;
        const TextSize size = line->pFont->getTextSize(line->text);
        bottom = std::min(bottom, line->position.y - static_cast<float>(size.height));
        half = std::max(half, static_cast<float>(size.width) / 2.0f);
    }
    // The left and top edges count, the right and bottom ones don't. The x test assumes both texts
    // are centred on x = 0.
    return mouse.x >= -half && mouse.x < half && mouse.y > bottom && mouse.y <= top;
}

UString MenuUserDisplay::greeting(const UString& format, const UString& name) {
    UString text = format;
    // Searched once in the format only, so a name that itself contains "%s" is shown as typed. A
    // format without the mark comes back unchanged.
    size_t at = text.find("%s");
    if (at != UString::npos)
        text.replace(at, 2, name);
    return text;
}

void MenuUserDisplay::tick(double time, double dt) {
    ProfileData& profiles = global->profileData;
    const int current = profiles.currentProfile;
    nameText->text = greeting(qelText(Language::HELLO), profiles.getProfileName(current));
    QelBase::tick(time, dt);

    const V3 mouse = qel->currentContext ? qel->currentContext->mouseWorldPos : V3(0.0f, 0.0f, 0.0f);
    const bool underMouse = isUnder(mouse);
    nameText->color = underMouse ? UColor(255, 255, 255, 255) : UColor(252, 183, 250, 255);

    if (underMouse && qel->input && qel->input->isMouseClicked())
        global->contextManager->push(new ContextUserManager());
    if (profiles.isSlotUsed(current)) {
        global->hst.bNoPlayer = 0;
    } else {
        global->hst.bNoPlayer = 1;
        global->contextManager->push(new ContextNewUser());
    }
}
