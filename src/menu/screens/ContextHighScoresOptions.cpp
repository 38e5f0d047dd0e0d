#include "menu/screens/ContextHighScoresOptions.h"

#include "app/Global.h"
#include "app/WebServer.h"
#include "audio/Sound.h"
#include "language/Language.h"
#include "menu/OnlineScreens.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MenuButtonURL.h"
#include "menu/screens/OptionsPage.h"
#include "object/Resources.h"

ContextHighScoresOptions::ContextHighScoresOptions() {
    OptionsPage::begin(this, Language::HIGHSCOREOPTIONS);
    // This page closes from the bottom centre.
    auto* ok = new MenuButtonQuit(0.0f, static_cast<float>(-OptionsPage::viewHeight() / 2 + 50), 0.0f,
                                  qelText(Language::OK), "");
    add(ok);
    ok->setWidth(160);

    auto* worldWide = new MenuButtonURL(0.0f, 100.0f, 0.0f, qelText(Language::WORLDWIDESCORES),
                                        qelText(Language::WORLDWIDESCORESHINT));
    // Disabled while no web-server address is configured.
    worldWide->setWebServerPath("/brambo/highscoretable.php");
    add(worldWide);

    uploadButton =
        new MenuButton(0.0f, 50.0f, 0.0f, qelText(Language::UPLOADSCORES), qelText(Language::UPLOADSCORESHINT));
    // The scores go to the web server: like the other on-line buttons, disabled, saying why,
    // while no address is configured.
    if (WebServer::getAddress().empty()) {
        uploadButton->bDisabled = true;
        uploadButton->disabledText = qelText(Language::WEBSERVERNOTCONFIGURED);
    }
    add(uploadButton);
    resetButton =
        new MenuButton(0.0f, -50.0f, 0.0f, qelText(Language::RESETSCORES), qelText(Language::RESETSCORESHINT));
    resetButton->confirmText = qelText(Language::CONFIRM);
    add(resetButton);
}

ContextHighScoresOptions::~ContextHighScoresOptions() {}

void ContextHighScoresOptions::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    // The button acts only after the player answered yes to its question.
    if (resetButton->wasPressed()) {
        findResource<Sound>("fireworkBang")->playRandomPitch();
        global->hst.clearHighScores();
        global->profileData.newestScore = -1;
    }
    if (uploadButton->wasPressed()) {
        if (global->hst.bNetConfigured)
            OnlineScreens::push(OnlineScreens::SCORE_UPLOAD);
        else
            OnlineScreens::push(OnlineScreens::NETWORK_WIZARD);
    }
}
