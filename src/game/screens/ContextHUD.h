#pragma once
// The in-game head-up display of a level. It holds the two message lines through which the
// level controller shows its messages. The apple row, the score and the clocks are not here yet.
#include "game/screens/Messenger.h"
#include "scene/Context.h"

class ContextHUD : public Context {
    U3_DECLARE_CLASS()
public:
    ContextHUD();
    ~ContextHUD() override;

    void tickContents(double time, double dt) override;
    void renderContents() override;
    // Messenger 1 or 2; null for any other number.
    Messenger* getMessenger(int number);

    Messenger messenger1;
    Messenger messenger2;
};
