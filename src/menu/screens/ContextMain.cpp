/*
 * Lays out the logo, the greeting and the buttons relative to the view size, then turns button
 * presses into new screens in each tick. The four centre buttons are kept as members because
 * tickContents polls them; the website and quit buttons are only added, as they act by themselves.
 * Activation and deactivation do nothing but switch the blur of the application's background. A
 * pending notice about player files is shown before the presses are served.
 */
#include "menu/screens/ContextMain.h"

#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MenuButtonURL.h"
#include "menu/items/MenuUserDisplay.h"
#include "menu/ContextDialog.h"
#include "menu/ContextManager.h"
#include "menu/screens/ContextCredits.h"
#include "menu/screens/ContextHighScores.h"
#include "menu/screens/ContextOptions.h"
#include "menu/screens/ContextPost.h"
#include "menu/screens/ContextPre.h"
#include "menu/screens/Logo.h"
#include "render/QelGraphics.h"

namespace {
// Makes a horizontally centred button without a hint. The caller still has to add it to the
// screen.
MenuButton* menuButton(float y, Language::StringsEnum caption) {
    return new MenuButton(0.0f, y, 0.0f, qelText(caption), "");
}
} // namespace

ContextMain::ContextMain() {
    bDeleteWhenClosed = true;
    bConfirmClose = true;
    pPre = global->contextPre;
    pPost = global->contextPost;

    // The origin is the centre of the view, so half sizes give its edges. In a view of 800 by 600
    // the quit button lands at (100 - 400, 50 - 300) = (-300, -250) and the website button at
    // (300, -250).
    const int halfWidth = qel->graphics->fovWidth / 2;
    const int halfHeight = qel->graphics->fovHeight / 2;

    Logo* logo = new Logo(true);
    logo->setScaleXY(0.5f);
    logo->position = V3(0.0f, static_cast<float>(halfHeight - 100), 0.0f);
    logo->updateVisuals();
    add(logo);

    add(new MenuUserDisplay());

    add(startButton = menuButton(-50.0f, Language::STARTGAME));
    add(highScoresButton = menuButton(-100.0f, Language::HIGHSCORES));
    add(optionsButton = menuButton(-150.0f, Language::OPTIONSDOTS));
    add(creditsButton = menuButton(-200.0f, Language::CREDITS));

    MenuButtonURL* website = new MenuButtonURL(static_cast<float>(halfWidth - 100), static_cast<float>(50 - halfHeight),
                                               0.0f, qelText(Language::WEBSITE), qelText(Language::WEBSITEHINT));
    website->setWebServerPath(WEBSITE_PATH);
    website->setWidth(160);
    add(website);

    MenuButtonQuit* quit = new MenuButtonQuit(static_cast<float>(100 - halfWidth), static_cast<float>(50 - halfHeight),
                                              0.0f, qelText(Language::QUIT), "");
    quit->setWidth(160);
    add(quit);
}

ContextMain::~ContextMain() {}

void ContextMain::onActivate(bool firstTime) {
    ContextMenu::onActivate(firstTime);
    // The background is looked up on each call instead of being stored, and without one the blur
    // step is skipped.
    if (ContextPre* background = ContextPre::ofApplication())
        background->bBlurred = false;
}

void ContextMain::onDeactivate(bool closing) {
    ContextMenu::onDeactivate(closing);
    // Blurs whether the menu is being covered or closed; closing matters only to the base class.
    if (ContextPre* background = ContextPre::ofApplication())
        background->bBlurred = true;
}

void ContextMain::onButtonStart() {}

void ContextMain::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);

    // Ctrl and Alt (Shift may be held too) with X: the way to try the crash report.
    const QelInput* input = qel->input;
    if (input && input->modifiers == QelInput::MOD_CTRL_ALT && input->keys[key::DIK_X])
        qelFatal("tickContents", __FILE__, __LINE__, "Crash requested.");

    // Player files refused at the start are told of once, over whatever the first tick pushed
    // (the new player's screen when the players are gone).
    const UString notice = global->takePlayerFilesNotice();
    if (!notice.empty()) {
        // The text is filled in before setup, and setup runs before the push.
        ContextDialog* dialog = new ContextDialog();
        dialog->message = notice;
        dialog->setup();
        global->contextManager->push(dialog);
    }

    // The tests are separate, not an else chain: two buttons pressed in one frame both push their
    // screens, in this order.
    if (startButton->wasPressed())
        onButtonStart();
    if (optionsButton->wasPressed())
        global->contextManager->push(new ContextOptions());
    if (highScoresButton->wasPressed())
        global->contextManager->push(new ContextHighScores());
    if (creditsButton->wasPressed())
        global->contextManager->push(new ContextCredits());
}
