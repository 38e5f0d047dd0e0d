/*
 * Ties four items to the sound fields of the shared settings and passes the settings to the engine
 * on closing. The items write through their pointers, so the page keeps none of them as members
 * and needs no tick code.
 */
#include "menu/screens/ContextOptionsSound.h"

#include "app/Global.h"
#include "language/Language.h"
#include "menu/items/MenuBool.h"
#include "menu/items/MenuEnum.h"
#include "menu/items/MenuVolume.h"
#include "menu/screens/OptionsPage.h"

ContextOptionsSound::ContextOptionsSound() {
    OptionsPage::begin(this, Language::SOUND);
    HSTdata& hst = global->hst;
    add(new MenuEnum(64.0f, 100.0f, 0.0f, qelText(Language::SOUNDQUALITY), qelText(Language::SOUNDQUALITYHINT),
                     &hst.soundQuality, 0, 2, Language::ENUMSOUNDQUALITY0));
    add(new MenuVolume(64.0f, 50.0f, 0.0f, qelText(Language::SOUNDVOLUME), "", &hst.soundVolume, 0, 24));
    add(new MenuVolume(64.0f, 0.0f, 0.0f, qelText(Language::MUSICVOLUME), "", &hst.musicVolume, 0, 24));
    add(new MenuBool(-39.0f, -50.0f, 0.0f, qelText(Language::INGAMEMUSIC), qelText(Language::INGAMEMUSICHINT),
                     &hst.bInGameMusic));
    OptionsPage::addCloseButton(this, Language::BACK);
}

ContextOptionsSound::~ContextOptionsSound() {}

void ContextOptionsSound::onDeactivate(bool closing) {
    Context::onDeactivate(closing);
    // When another screen merely covers this one, closing is false and the settings are not
    // applied.
    if (closing)
        global->applySettings();
}
