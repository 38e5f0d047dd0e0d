/*
 * Builds its page with the same ControlsLayout helper as the primary keys, passing 1 instead of 0
 * for the set.
 */
#include "menu/screens/ContextOptionsControls2.h"

#include "language/Language.h"
#include "menu/screens/ControlsLayout.h"
#include "menu/screens/OptionsPage.h"

ContextOptionsControls2::ContextOptionsControls2() {
    OptionsPage::begin(this, Language::CONTROLS2);
    ControlsLayout::addKeyItems(this, 1);
    OptionsPage::addCloseButton(this, Language::BACK);
}

ContextOptionsControls2::~ContextOptionsControls2() {}
