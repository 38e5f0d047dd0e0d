#include "menu/items/MenuButton.h"

#include "app/Global.h"
#include "language/Language.h"
#include "menu/ContextDialog.h"

MenuButton::MenuButton(float x, float y, float z, const UString& caption, const UString& tooltip)
    : MenuItem(x, y, z, caption, tooltip) {
    setSkin("gui-game-button", 36, 0, 0, 36);
    setWidth(256);
    captionLocation = 5;
}

MenuButton::~MenuButton() {}

void MenuButton::tick(double time, double dt) {
    MenuItem::tick(time, dt);
    if (!bDisabled && bHover && mouseWentDown()) {
        if (!confirmText.empty()) {
            ContextDialog* dialog = new ContextDialog();
            dialog->message = confirmText;
            dialog->firstCaption = qelText(Language::YES);
            dialog->secondCaption = qelText(Language::NO);
            dialog->result = &dialogResult;
            dialog->setup();
            global->push(dialog);
        } else {
            onClick();
        }
    }
    // The answer arrives while the dialog is on top and this screen stands still; the button
    // acts in the first tick of its screen after the dialog has gone.
    if (dialogResult == 0) {
        onClick();
        dialogResult = -1;
    }
}
