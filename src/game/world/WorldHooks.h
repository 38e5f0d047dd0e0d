#pragma once
// The level's screens (sky, HUD, editor, overlays) live in the screens and editor sub-folders,
// which sit above the world and may not be included from it. The world makes and uses them
// through these hooks, which the game's registration function (registerGameClasses) fills in.
#include "engine/UString.h"

class Context;
class RuntimeClass;

struct WorldHooks {
    // The classes the world creates by their descriptors: ContextBackground (a ContextBlender),
    // ContextHUD, Editor, ContextOverlay and OverlayPauseMenu.
    RuntimeClass* backgroundClass = nullptr;
    RuntimeClass* hudClass = nullptr;
    RuntimeClass* editorClass = nullptr;
    RuntimeClass* overlayClass = nullptr;
    RuntimeClass* pauseMenuClass = nullptr;
    // Shows a text on messenger 1 or 2 of a ContextHUD for the given seconds.
    void (*showMessage)(Context* hud, int messenger, const UString& text, float seconds) = nullptr;
    // Whether an open ContextOverlay has decided to close.
    bool (*isOverlayFinished)(Context* overlay) = nullptr;
};

extern WorldHooks worldHooks;

// A new object of one of the classes above; fatal while the hooks are not filled in.
Context* createLevelScreen(RuntimeClass* c);
