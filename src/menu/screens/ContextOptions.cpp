/*
 * Stacks the page buttons down the centre and, in each tick, pushes a newly made screen for a
 * pressed one. The network wizard is the exception, opened by its identifier through
 * OnlineScreens. The language button is the only one that changes a setting here, and it confirms
 * this with a dialog. The constructor sets the button pointers once and tickContents relies on
 * them.
 */
#include "menu/screens/ContextOptions.h"

#include "app/Global.h"
#include "engine/Qel.h"
#include "language/Language.h"
#include "menu/ContextDialog.h"
#include "menu/OnlineScreens.h"
#include "menu/items/MenuButton.h"
#include "menu/screens/ContextHelp.h"
#include "menu/screens/ContextOptionsControls.h"
#include "menu/screens/ContextOptionsGameplay.h"
#include "menu/screens/ContextOptionsGraphics.h"
#include "menu/screens/ContextOptionsSound.h"
#include "menu/screens/OptionsPage.h"

ContextOptions::ContextOptions() {
    OptionsPage::begin(this, Language::OPTIONS);
    // Adds a centred button without a hint and returns it, so the constructor can keep the pointer
    // that tickContents polls later.
    auto button = [this](Language::StringsEnum caption, float y) {
        auto* b = new MenuButton(0.0f, y, 0.0f, qelText(caption), "");
        add(b);
        return b;
    };
    gameplayButton = button(Language::GAMEPLAY, 100.0f);
    controlsButton = button(Language::CONTROLS, 50.0f);
    graphicsButton = button(Language::GRAPHICS, 0.0f);
    soundButton = button(Language::SOUND, -50.0f);
    networkWizardButton = button(Language::NETWORKWIZARD, -100.0f);
    // Choosing another language needs a restart through the language screen of start-up,
    // which only runs with several languages.
    if (qel->bMultilanguage)
        languageButton = button(Language::CHANGELANGUAGE, -150.0f);
    // Help is placed from the bottom edge, unlike the fixed heights above: a view 600 high gives
    // -300 + 50 = -250.
    helpButton = button(Language::HELP, static_cast<float>(-OptionsPage::viewHeight() / 2 + 50));
    helpButton->setWidth(160);
    OptionsPage::addCloseButton(this, Language::BACK);
}

ContextOptions::~ContextOptions() {}

void ContextOptions::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    if (gameplayButton->wasPressed())
        global->push(new ContextOptionsGameplay());
    if (controlsButton->wasPressed())
        global->push(new ContextOptionsControls());
    if (graphicsButton->wasPressed())
        global->push(new ContextOptionsGraphics());
    if (soundButton->wasPressed())
        global->push(new ContextOptionsSound());
    if (networkWizardButton->wasPressed())
        OnlineScreens::push(OnlineScreens::NETWORK_WIZARD);
    // The pointer is tested first because the button exists only with several languages; without
    // that test, a single-language run would call through null.
    if (languageButton && languageButton->wasPressed()) {
        // A negative language makes the next start offer the language screen; this run keeps
        // its language.
        qel->defaultLanguage = -1;
        // Title and message are set before setup, and the dialog is pushed last.
        auto* dialog = new ContextDialog();
        dialog->title = qelText(Language::CHANGELANGUAGE);
        dialog->message = qelText(Language::CHANGELANGUAGETEXT);
        dialog->setup();
        global->push(dialog);
    }
    if (helpButton->wasPressed())
        global->push(new ContextHelp());
}
