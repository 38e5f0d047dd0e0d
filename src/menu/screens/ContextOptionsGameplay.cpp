/*
 * Builds four switches, each given the address of its own settings field, so a change needs no
 * copying back and no tick code.
 */
#include "menu/screens/ContextOptionsGameplay.h"

#include "app/Global.h"
#include "language/Language.h"
#include "menu/items/MenuBool.h"
#include "menu/screens/OptionsPage.h"

ContextOptionsGameplay::ContextOptionsGameplay() {
    OptionsPage::begin(this, Language::GAMEPLAY);
    // This must stay a reference: with a copy, the switches would point into a local that dies
    // when the constructor returns.
    HSTdata& hst = global->hst;
    add(new MenuBool(0.0f, 50.0f, 0.0f, qelText(Language::TUTORIAL), qelText(Language::TUTORIALHINT), &hst.bTutorial));
    add(new MenuBool(0.0f, 0.0f, 0.0f, qelText(Language::COLORBLIND), qelText(Language::COLORBLINDHINT),
                     &hst.bColorblind));
    add(new MenuBool(0.0f, -50.0f, 0.0f, qelText(Language::SHOWCLOCK), qelText(Language::SHOWCLOCKHINT),
                     &hst.bShowClock));
    add(new MenuBool(0.0f, -100.0f, 0.0f, qelText(Language::ALLOWCHEATS), qelText(Language::ALLOWCHEATSHINT),
                     &hst.bAllowCheats));
    OptionsPage::addCloseButton(this, Language::BACK);
}

ContextOptionsGameplay::~ContextOptionsGameplay() {}
