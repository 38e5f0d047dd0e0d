#pragma once
// The game's screens of a level, as the world asks for them: the sky layer (ContextBackground),
// the HUD (ContextHUD) and the editor (Editor), the HUD's messengers, the pause, statistics and
// map overlays, speech bubbles and the end-of-level statistics rows. The game's registration
// installs one as GameController::screens.
#include "game/world/LevelScreens.h"

class GameLevelScreens : public LevelScreens {
public:
    ContextBlender* newSky() override;
    Context* newHUD() override;
    EditorView* newEditor() override;
    RuntimeClass* skyClass() const override;
    RuntimeClass* hudClass() const override;
    RuntimeClass* editorClass() const override;

    // A messenger other than 1 or 2 shows nothing.
    void showMessage(GameController* level, int messenger, const UString& text, float seconds) override;
    ContextOverlay* newOverlay(Overlay which) override;
    Renderable* newSpeechBubble(Renderable* owner, V3 offset, int kind, bool mirrored, const UString& text) override;

    // The rows (EndLevelStat) of a normal level (apples, bonus apples, sweets, secrets, lives,
    // time, total) or a bonus level (sweets, time, total), each with the new-record flag of the
    // profile's record of the level and the attempt's full-marks flag; a row starts when the one
    // before it has played. Then the level's closing hint and the prompt naming the fire key.
    void showStatistics(GameController* level) override;
};
