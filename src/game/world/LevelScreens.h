#pragma once
// What the level's world needs of the game's screens, which live in the folders above it: the
// screens a level is made of (the sky layer, the HUD and the level editor) and their classes,
// the HUD's messages, the in-game overlays that play opens, speech bubbles beside level objects,
// and the end-of-level statistics. The game installs its own when it registers its classes
// (GameController::screens); a test may put one in its place that watches or changes a part.
#include "engine/UString.h"
#include "engine/V3.h"

class Context;
class ContextBlender;
class ContextOverlay;
class EditorView;
class GameController;
class Renderable;
class RuntimeClass;

class LevelScreens {
public:
    virtual ~LevelScreens() = default;

    // The level's screens, new and not yet registered: its sky layer, its HUD, its editor.
    virtual ContextBlender* newSky() = 0;
    virtual Context* newHUD() = 0;
    virtual EditorView* newEditor() = 0;
    // Their classes, which the level controller's properties name.
    virtual RuntimeClass* skyClass() const = 0;
    virtual RuntimeClass* hudClass() const = 0;
    virtual RuntimeClass* editorClass() const = 0;

    // Shows the text on messenger 1 or 2 of the level's HUD for the given seconds.
    virtual void showMessage(GameController* level, int messenger, const UString& text, float seconds) = 0;

    // The overlays that play opens, new and not yet registered: the pause menu (Escape or Pause),
    // the statistics of the run so far and the level's map.
    enum Overlay { OVERLAY_PAUSE, OVERLAY_STATISTICS, OVERLAY_MAP };
    virtual ContextOverlay* newOverlay(Overlay which) = 0;

    // A speech bubble beside the owner at the offset, of kind 1 (the pig's) or 2 (another
    // speaker's), mirrored to grow to the left, showing the text.
    virtual Renderable* newSpeechBubble(Renderable* owner, V3 offset, int kind, bool mirrored, const UString& text) = 0;

    // On entering the statistics state: the rows of the attempt, the level's closing hint and the
    // continue prompt, all on the level's HUD.
    virtual void showStatistics(GameController* level) = 0;
};
