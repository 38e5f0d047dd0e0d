#pragma once
// The new-player screen: a panel over the screen beneath that asks for a name of at most 15
// characters, typed with a blinking cursor. OK or Return with a name creates the player, makes
// it current and turns the in-game help on. Escape does not leave it: on a first start a name
// is the only way on.
#include "engine/UString.h"
#include "menu/screens/ContextMenu.h"

class MenuButton;
class RenderableText;

class ContextNewUser : public ContextMenu {
public:
    ContextNewUser();
    ~ContextNewUser() override;

    void tickContents(double time, double dt) override;
    void renderContents() override;

    // Whether a typed character may be part of a name: codes 32 to 125 except the backquote.
    static bool isAllowed(char c);

    static constexpr size_t MAX_NAME_LENGTH = 15;

    MenuButton* okButton = nullptr;
    RenderableText* nameText = nullptr;
    UString name;
};
