#pragma once
// The valley map, the screen from which every level is played: a picture of the valley with a
// winding path on which the 32 levels sit as markers, a dashed line showing how far the player
// has come, arrows and keys to scroll, and buttons to go back, to play and to open the recipe.
//
// It runs as a small state machine: 1 welcome (a new player), 2 browse, 3 start (fade out),
// 4 play (the level screen is made and pushed), 5 wait (until the level screen has closed),
// 6 ended (the run is recorded in the current profile), 7 unlock (the next level, with its
// milestone dialog or the end roll). Profile changes stay in memory; the profile file is saved
// at program exit.
//
// A level whose file cannot be found counts as locked, whatever the profile says: it cannot be
// selected, clicked or played, so no path leads to a missing level file.
#include <cstdint>

#include "fx/InterpolatedValue.h"
#include "game/geometry/BezierPathSimple.h"
#include "language/LevelTexts.h"
#include "scene/Context.h"

class ContextLevelManager;
class DashedLine;
class MenuButton;
class MenuButtonQuit;
class Renderable;
class ValleyBubble;
class ValleyMarker;
class LevelStats;
struct PlayerProfile;

class ContextValley : public Context {
public:
    enum {
        STATE_WELCOME = 1,
        STATE_BROWSE = 2,
        STATE_START = 3,
        STATE_PLAY = 4,
        STATE_WAIT = 5,
        STATE_ENDED = 6,
        STATE_UNLOCK = 7
    };

    // How the map makes the screen that plays a level: the game's level screen unless a
    // stand-in is given (one that reports a result without playing a level).
    using LevelScreenFactory = ContextLevelManager* (*)(int levelNumber);
    explicit ContextValley(LevelScreenFactory createLevelScreen = nullptr);
    ~ContextValley() override;

    void onActivate(bool firstTime) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;
    void onStateChange() override;

    // The player whose progress the map shows and records.
    static PlayerProfile& currentPlayer();
    // Whether the level may be selected and played: unlocked in the profile and its file found.
    bool isLevelAvailable(int level) const;
    ValleyMarker* getMarker(int level) const { return markerList[level]; }

    BezierPathSimple path;
    DashedLine* dashedLine = nullptr;
    QelBase* markers = nullptr;
    ValleyBubble* bubble = nullptr;
    Context* overlay = nullptr;
    Renderable* arrowLeft = nullptr;
    Renderable* arrowRight = nullptr;
    MenuButtonQuit* buttonBack = nullptr;
    MenuButton* buttonPlay = nullptr;
    MenuButton* buttonRecipe = nullptr;
    InterpolatedValue lineLength;
    InterpolatedValue scrollX;
    // Owned: the running or just finished level screen; null otherwise.
    ContextLevelManager* levelManager = nullptr;

private:
    const LevelScreenFactory createLevelScreen;

    // Half the view, in whole units: the limits of the camera's x.
    float halfWidth() const;
    float halfHeight() const;
    float clampScroll(float x) const;
    void scrollToLevel(int level);
    void startSelectedLevel();
    void enterBrowse();
    void endLevel();
    // The run of the open level added to the level's record (attempts, time, losses).
    void countRun(LevelStats& record) const;
    // The current level marked completed and the summary of all levels made again.
    static void completeLevel(PlayerProfile& player);
    void unlockNext();
    void pushDialog(int titleId, int textId);

    ValleyMarker* markerList[NUMLEVELS] = {};
    bool levelFileFound[NUMLEVELS] = {};
    bool bUnlockPending = false;
};
