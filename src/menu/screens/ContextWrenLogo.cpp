/*
 * Configures a self-closing screen around one timed logo. The logo's time ends at 2.5 s, so the
 * screen stays black for its last second.
 */
#include "menu/screens/ContextWrenLogo.h"

#include "fx/RenderableTimed.h"
#include "object/Resources.h"
#include "render/Skin.h"

ContextWrenLogo::ContextWrenLogo() {
    bDeleteWhenClosed = true;
    bFireCloses = true;
    bShowPointer = false;
    duration = 3.5;
    clearColour = UColor(0, 0, 0, 255);
    RenderableTimed* logo = new RenderableTimed();
    logo->pSkin = findResource<Skin>("zevoravuzez:0");
    logo->duration = 2.5;
    logo->fadeIn = 0.25;
    logo->fadeOut = 0.5;
    logo->updateVisuals();
    add(logo);
}

ContextWrenLogo::~ContextWrenLogo() {}
