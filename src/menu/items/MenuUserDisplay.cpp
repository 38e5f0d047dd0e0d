#include "menu/items/MenuUserDisplay.h"

#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/screens/ContextNewUser.h"
#include "menu/screens/ContextUserManager.h"
#include "render/QelGraphics.h"
#include "render/RenderableText.h"

MenuUserDisplay::MenuUserDisplay() {
    const float halfHeight = static_cast<float>(qel->graphics->fovHeight / 2);
    const UColor white(255, 255, 255, 255);
    nameText = new RenderableText(0.0f, halfHeight - 250.0f, 0.0f, "", global->fontMediumOutline, white);
    nameText->bShadow = false;
    add(nameText);
    RenderableText* hint = new RenderableText(0.0f, halfHeight - 280.0f, 0.0f, qelText(Language::CLICKTOCHANGEPLAYERS),
                                              global->fontSmallOutline, white);
    hint->bShadow = false;
    add(hint);
}

MenuUserDisplay::~MenuUserDisplay() {}

UString MenuUserDisplay::greeting(const UString& format, const UString& name) {
    UString text = format;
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
    const float top = nameText->position.y;
    const bool underMouse = mouse.x >= -100.0f && mouse.x < 100.0f && mouse.y > top - 36.0f && mouse.y <= top;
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
