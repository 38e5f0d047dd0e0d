/*
 * Fills the page with key items from ControlsLayout, then adds a fixed row for the menu key and a
 * button to the second page. The key items look after themselves, so tickContents only has to
 * watch that button.
 */
#include "menu/screens/ContextOptionsControls.h"

#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/items/MenuButton.h"
#include "menu/screens/ContextOptionsControls2.h"
#include "menu/screens/ControlsLayout.h"
#include "menu/screens/OptionsPage.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"

ContextOptionsControls::ContextOptionsControls() {
    OptionsPage::begin(this, Language::CONTROLS);
    ControlsLayout::addKeyItems(this, 0);

    // The in-game menu key cannot be changed: a disabled label row with the key's name
    // (taken in the language of this moment) written over it.
    auto* menuRow = new MenuItem(104.0f, -50.0f, 0.0f, qelText(Language::CONTROLSINGAMEMENU), "");
    add(menuRow);
    menuRow->captionLocation = 6;
    menuRow->bDisabled = true;
    menuRow->disabledText = qelText(Language::CONTROLSINGAMEMENUHINT);
    menuRow->setWidth(192);
    // The name is looked up once, while the page is being built, so qel->input must exist by then.
    // Black at alpha 64 of 255 is about a quarter opaque, which keeps the text faint on the
    // disabled row.
    auto* keyName = new RenderableText(112.0f, -50.0f, 0.0f, qel->input->keyNames[key::DIK_ESCAPE],
                                       findResource<FontQuad>("fontMedium"), UColor(0, 0, 0, 64));
    keyName->bShadow = false;
    keyName->flags = FONT_CENTER | FONT_VCENTER;
    add(keyName);

    // Sits in the lower right corner: a view of 800 by 600 gives (400 - 146, -300 + 50) = (254,
    // -250).
    moreControlsButton = new MenuButton(static_cast<float>(OptionsPage::viewWidth() / 2 - 146),
                                        static_cast<float>(-OptionsPage::viewHeight() / 2 + 50), 0.0f,
                                        qelText(Language::CONTROLS2DOTS), "");
    add(moreControlsButton);
    OptionsPage::addCloseButton(this, Language::BACK);
}

ContextOptionsControls::~ContextOptionsControls() {}

void ContextOptionsControls::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    if (moreControlsButton->wasPressed())
        global->push(new ContextOptionsControls2());
}
