/*
 * Draws a flag that reacts to the mouse: the tick stores whether the mouse is over it, and the
 * render uses that stored result to decide whether to draw the name.
 */
#include "menu/screens/LanguageFlag.h"

#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Skin.h"
#include "scene/Context.h"

LanguageFlag::LanguageFlag(int index) : languageIndex(index) {
    // The language index doubles as the frame number, so the frames must follow the order of the
    // languages.
    pSkin = findResource<Skin>(formatString("languageFlags:%d", index));
    // The hit test works in the flag's own coordinates.
    bHasInvXform = true;
    updateVisuals();
}

void LanguageFlag::tick(double, double) {
    const V3& mouse = qel->currentContext->mouseWorldPos;
    bHover = isPointInside(mouse.x, mouse.y, mouse.z);
    if (bHover && qel->input->isMouseClicked()) {
        // Only the index is stored here, and the screen is merely asked to close, so the flag is
        // not deleted by its own click handling.
        qel->defaultLanguage = languageIndex;
        if (Context* top = global->contextManager->top())
            top->bCloseRequested = true;
    }
}

void LanguageFlag::render() {
    Renderable::render();
    if (!bHover || !global->fontMedium)
        return;
    // The language's own name, whatever language is current.
    const char* name = qel->language->getLanguageText(languageIndex, Language::LANGUAGENAME);
    global->fontMedium->drawShadowedAt(position.x + 65.0f, position.y, position.z, UColor(255, 255, 255, 255), 16, name,
                                       0.0f, -4.0f, 0.0f, UColor(0, 0, 0, 64));
}
