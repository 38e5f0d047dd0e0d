/*
 * Gives separate pages a common frame through free functions that work on a Context: a page calls
 * begin and, if it wants the button, addCloseButton. Both compute positions from the graphics
 * object's view size at that moment, so that object must exist by then.
 */
#include "menu/screens/OptionsPage.h"

#include "app/Global.h"
#include "engine/Qel.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/screens/ContextPre.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/RenderableText.h"
#include "scene/Context.h"

namespace OptionsPage {

int viewWidth() { return qel->graphics->fovWidth; }

int viewHeight() { return qel->graphics->fovHeight; }

void begin(Context* page, Language::StringsEnum title) {
    page->bDeleteWhenClosed = true;
    // The menus' background ticks and draws under the page.
    page->pPre = global->contextPre;
    // The halving is done in integers: a view 600 high puts the title at y = 250.
    auto* text = new RenderableText(0.0f, static_cast<float>(viewHeight() / 2 - 50), 0.0f, qelText(title),
                                    findResource<FontQuad>("fontLarge"), UColor(255, 255, 255, 255));
    text->flags |= FONT_VCENTER;
    page->add(text);
}

MenuButtonQuit* addCloseButton(Context* page, Language::StringsEnum caption) {
    // In a view of 800 by 600 the button is at (-300, -250).
    auto* button = new MenuButtonQuit(static_cast<float>(-viewWidth() / 2 + 100),
                                      static_cast<float>(-viewHeight() / 2 + 50), 0.0f, qelText(caption), "");
    page->add(button);
    button->setWidth(160);
    return button;
}

} // namespace OptionsPage
