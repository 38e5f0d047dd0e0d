#pragma once
// The level's screens (sky, HUD, editor, overlays) live in the screens and editor sub-folders,
// which sit above the world and may not be included from it. The world makes and uses them
// through these hooks, which the game's registration function (registerGameClasses) fills in.
#include "engine/UString.h"
#include "engine/V3.h"

class A99Object;
class Camera;
class Context;
class DangerArea;
class EditorObject;
class GameController;
class QelBase;
class Renderable;
class RuntimeClass;
struct UColor;

struct WorldHooks {
    // The classes the world creates by their descriptors: ContextBackground (a ContextBlender),
    // ContextHUD, Editor, ContextOverlay and OverlayPauseMenu.
    RuntimeClass* backgroundClass = nullptr;
    RuntimeClass* hudClass = nullptr;
    RuntimeClass* editorClass = nullptr;
    RuntimeClass* overlayClass = nullptr;
    RuntimeClass* pauseMenuClass = nullptr;
    // The statistics and map overlays that the playing level opens on their keys.
    RuntimeClass* statsOverlayClass = nullptr;
    RuntimeClass* miniMapClass = nullptr;
    // What a level that plays must have first in its pig and house lists: a Pig and a House
    // (pig); the code that finds them takes them as such.
    RuntimeClass* pigClass = nullptr;
    RuntimeClass* houseClass = nullptr;
    // Shows a text on messenger 1 or 2 of a ContextHUD for the given seconds.
    void (*showMessage)(Context* hud, int messenger, const UString& text, float seconds) = nullptr;
    // Whether an open ContextOverlay has decided to close.
    bool (*isOverlayFinished)(Context* overlay) = nullptr;
    // Runs a new, registered ContextOverlay's construct, which builds its contents from the level.
    void (*constructOverlay)(Context* overlay) = nullptr;

    // Danger areas (mechanisms): the object as a danger area (null when it is none), its type
    // and its two containment tests.
    DangerArea* (*asDangerArea)(QelBase* object) = nullptr;
    int (*dangerAreaType)(DangerArea* area) = nullptr;
    bool (*dangerAreaContainsObject)(DangerArea* area, A99Object* object) = nullptr;
    bool (*dangerAreaContainsPoint)(DangerArea* area, V3 point) = nullptr;

    // A new SpeechBubble (screens) beside the owner, of kind 1 or 2, and the setting of its text.
    Renderable* (*newSpeechBubble)(Renderable* owner, V3 offset, int kind) = nullptr;
    void (*setSpeechBubbleText)(Renderable* bubble, const UString& text) = nullptr;

    // The goal house (a House, pig): whether the pig is inside its trigger circle, and whether
    // the pig is inside and every piglet is near.
    bool (*houseHasPig)(A99Object* house) = nullptr;
    bool (*houseEveryoneHome)(A99Object* house) = nullptr;

    // A new row of the end-of-level statistics (an EndLevelStat, screens): label, value, points,
    // the delay before it shows, position, star colour, bell note, and whether it is a new
    // record, full marks and the final row.
    QelBase* (*newEndLevelStat)(const UString& label, const UString& value, int points, double delay, float x, float y,
                                float z, UColor starColour, int bellNote, bool bNewRecord, bool bFullMarks,
                                bool bFinalRow) = nullptr;
    // The time from an EndLevelStat's start to the next row's start.
    double (*endLevelStatDuration)(QelBase* stat) = nullptr;

    // The level editor (an Editor): which object it edits, the position remembered when a level
    // object was selected, whether it shows trigger areas, and its resource browser prepared
    // for a resource field of an object (the browser to push on the screen stack).
    void (*editorEdit)(Context* editor, QelBase* object) = nullptr;
    QelBase* (*editorEdited)(Context* editor) = nullptr;
    V3* (*editorRememberedPosition)(Context* editor) = nullptr;
    bool (*editorShowsTriggerAreas)(Context* editor) = nullptr;
    // Whether the editor draws every Bezier path, not only the edited one.
    bool (*editorShowsBezierPaths)(Context* editor) = nullptr;
    bool (*editorShowsHulls)(Context* editor) = nullptr;
    Context* (*editorBrowse)(Context* editor, QelBase* object, QelBase** field, RuntimeClass* resourceClass) = nullptr;

    // The default contents of a brand-new level (terrain, its strips, pig, house, apple), made on
    // the server at the end of the controller's construction; without it a new level is empty.
    void (*addNewLevelContents)(GameController* controller) = nullptr;
    // The play-time set-up's piglets: a new Piglet, not yet registered, and the construct call
    // of a pig's or piglet's look (1 the pig, 2 to 4 the piglets).
    EditorObject* (*newPiglet)() = nullptr;
    void (*sendLookConstruct)(EditorObject* object, int lookType) = nullptr;
    // The scenery a level's set-up adds (mechanisms): the season's hills (a Background; null for a
    // season outside 0 to 3; the hill skins are required), and the season's weather layer over
    // the camera (SpringRain, AutumnLeaves or WinterSnow; null at the Low detail setting, with a
    // density that gives no particle, in summer or in an unknown season). The density is held to
    // [0, 4] before it sizes the particle array.
    QelBase* (*newBackground)(int season) = nullptr;
    QelBase* (*newWeather)(int season, Camera* camera, float areaScale, float density) = nullptr;

    // Sees every one-shot sound a level object plays at itself, with the volume and pan it is
    // given and whether it was forced; left empty by the game (tests record through it).
    void (*soundPlayedAt)(A99Object* source, QelBase* sound, float volume, float pan, bool forced) = nullptr;
};

extern WorldHooks worldHooks;

// A new object of one of the classes above; fatal while the hooks are not filled in.
Context* createLevelScreen(RuntimeClass* c);
