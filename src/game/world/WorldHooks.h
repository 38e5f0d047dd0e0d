#pragma once
// The level's screens (sky, HUD, editor, overlays) live in the screens and editor sub-folders,
// which sit above the world and may not be included from it. The world makes and uses them
// through these hooks, which the game's registration function (registerGameClasses) fills in.
#include "engine/UString.h"
#include "engine/V3.h"

class A99Object;
class Context;
class DangerArea;
class QelBase;
class Renderable;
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

    // Danger areas (mechanisms): the object as a danger area (null when it is none), its type
    // and its two containment tests.
    DangerArea* (*asDangerArea)(QelBase* object) = nullptr;
    int (*dangerAreaType)(DangerArea* area) = nullptr;
    bool (*dangerAreaContainsObject)(DangerArea* area, A99Object* object) = nullptr;
    bool (*dangerAreaContainsPoint)(DangerArea* area, V3 point) = nullptr;

    // A new SpeechBubble (screens) beside the owner, of kind 1 or 2, and the setting of its text.
    Renderable* (*newSpeechBubble)(Renderable* owner, V3 offset, int kind) = nullptr;
    void (*setSpeechBubbleText)(Renderable* bubble, const UString& text) = nullptr;

    // The level editor (an Editor): which object it edits, the position remembered when a level
    // object was selected, whether it shows trigger areas, and its resource browser prepared
    // for a resource field of an object (the browser to push on the screen stack).
    void (*editorEdit)(Context* editor, QelBase* object) = nullptr;
    QelBase* (*editorEdited)(Context* editor) = nullptr;
    V3* (*editorRememberedPosition)(Context* editor) = nullptr;
    bool (*editorShowsTriggerAreas)(Context* editor) = nullptr;
    bool (*editorShowsHulls)(Context* editor) = nullptr;
    Context* (*editorBrowse)(Context* editor, QelBase* object, QelBase** field, RuntimeClass* resourceClass) = nullptr;

    // Sees every one-shot sound a level object plays at itself, with the volume and pan it is
    // given and whether it was forced; left empty by the game (tests record through it).
    void (*soundPlayedAt)(A99Object* source, QelBase* sound, float volume, float pan, bool forced) = nullptr;
};

extern WorldHooks worldHooks;

// A new object of one of the classes above; fatal while the hooks are not filled in.
Context* createLevelScreen(RuntimeClass* c);
