#pragma once
// The in-game head-up display of a level: the apple row with its bar, the counting score, the
// optional clock, the bonus level's countdown, and the two message lines through which the
// level controller shows its messages. Positions are in the screen's world units, from the
// field of view (fovWidth x fovHeight) so the HUD stays inside the view at every window size.
// While the level is being edited it neither ticks nor draws.
#include <vector>

#include "engine/UColor.h"
#include "engine/UString.h"
#include "engine/V3.h"
#include "fx/InterpolatedValue.h"
#include "game/screens/Messenger.h"
#include "scene/Context.h"

class GameController;

class ContextHUD : public Context {
    U3_DECLARE_CLASS()
public:
    // One thing the HUD draws: a skin by resource name, or a text in a font with draw flags.
    struct HudDraw {
        const char* skin;
        const char* font;
        UString text;
        V3 at;
        UColor colour;
        int flags;
    };

    ContextHUD();
    ~ContextHUD() override;

    void tickContents(double time, double dt) override;
    void renderContents() override;
    // Messenger 1 or 2; null for any other number.
    Messenger* getMessenger(int number);
    // The score the counter shows now: never above the run's score.
    int shownScore() const;
    // What the HUD draws of the level this frame: the apple bar and row, the score and the
    // clock (status, drawn before the messengers), and the bonus countdown (after them).
    void layout(std::vector<HudDraw>& status, std::vector<HudDraw>& countdown) const;

    Messenger messenger1;
    Messenger messenger2;
    InterpolatedValue scoreCounter;

private:
    // The level controller that holds the HUD (else the current role's), or null.
    GameController* level() const;
    // Whether the level editor has the level: the HUD stands still and draws nothing.
    bool isEditing() const;
};
