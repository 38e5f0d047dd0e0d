#pragma once
// The keeper of a level's rules: a screen in the replicated tree under the game's root that owns
// the level's three screens (sky, game world, HUD), the eighteen object lists under the game
// world, the level editor, the rule settings that level files carry as properties, the HUD
// messages and the camera shake. Level objects find it through the current role's root.
#include <cstdint>

#include "app/LevelStats.h"
#include "engine/UString.h"
#include "game/world/LevelRandom.h"
#include "game/world/LevelScreens.h"
#include "scene/Context.h"

class A99Object;
class CameraBlenderFactor;
class ContextBlender;
class EditorView;
class LevelContents;
class MyRootObject;
class NetRole;
class Packet;
struct ViewRect;

class GameController : public Context {
    U3_DECLARE_CLASS()
public:
    enum SeasonEnum : int32_t {
        SEASON_SPRING = 0,
        SEASON_SUMMER = 1,
        SEASON_AUTUMN = 2,
        SEASON_WINTER = 3,
        SEASON_COUNT = 4
    };
    enum { MINIMAP_WIDTH = 256, MINIMAP_HEIGHT = 192 };
    enum { LIST_COUNT = 18 };
    // The longest message text a remote call carries.
    enum { MESSAGE_MAX = 256 };
    // The level's extent in world units; y grows upwards.
    struct PlayingArea {
        float left;
        float top;
        float right;
        float bottom;
    };

    GameController();
    ~GameController() override;

    // The controller of the current role's world: the role's root's controller, or null.
    static GameController* current();

    void addPropertiesTo(QelBase* list) override;
    // The test-harness keys, then the children.
    void tickContents(double time, double dt) override;
    // The children, then the playing area's outline while the debug lock is off.
    void renderContents() override;
    // The state machine's change hook: replicates the new state and runs local_onStateChange on
    // every peer.
    void onStateChange() override;
    // The level's states: 0 not started, 1 intro on the pig, 2 level number and title, 3 start
    // signal and music, 4 playing, 5 completion check, 6 result, 7 statistics, 8 fade-out, 9
    // finished (the role's roleState becomes ROLE_LEVELFINISHED).
    enum LevelState {
        STATE_NONE,
        STATE_INTRO,
        STATE_TITLE,
        STATE_START,
        STATE_PLAYING,
        STATE_CHECK,
        STATE_RESULT,
        STATE_STATISTICS,
        STATE_FADE_OUT,
        STATE_FINISHED
    };
    // The level numbered 31 (the last) has no map.
    enum { LAST_LEVEL_WITH_MAP = 30 };

    // The actions on entering a state, on every peer; only the server requests the next state.
    virtual void local_onStateChange();

    // Whether the level is being edited: a role exists, it has its editing flag and there is an
    // editor.
    bool isEditMode() const;

    // Prepares a loaded level for play, outside edit mode: on the server the boundary around the
    // playing area and the piglets (normal levels), on every peer the season's hills and weather,
    // the statistics' totals and the timer; then the server starts the intro.
    void netPostReplicateGlobal() override;

    // The screens and lists of a new level and, on the server, its editor and the default
    // contents (LevelContents::addNewLevelContents).
    void local_construct();
    // Shows a text on HUD messenger 1 or 2 (any other is fatal): the text of textID when it is
    // above 0, else the message.
    void local_setMessage(int32_t messenger, int32_t textID, const UString& message, float duration);
    // local_setMessage only on the peer whose host id is hostUID.
    void local_setMessagePrivate(uint32_t hostUID, int32_t messenger, int32_t textID, const UString& message,
                                 float duration);
    // Shakes the sky's camera, then the game world's.
    void local_shake(float magnitude, float duration);
    // Puts a camera into the game world's blender, where it blends in over the given time.
    void addCamera(CameraBlenderFactor* camera, double blendDuration);

    // Why a message from a peer cannot be shown (a messenger other than 1 or 2, a text id
    // outside the catalogue), or null when it can.
    static const char* checkMessage(int32_t messenger, int32_t textID);

    // The level's pig: the first child of pigList; fatal when the level has none. A level is
    // played only with its pig and house (LevelCheck refuses it otherwise), so play relies on
    // them; what runs while a level is edited or read uses the lookups below.
    A99Object* findPig();
    // The level's goal house: the first child of houseList; fatal when the level has none.
    A99Object* findHouse();
    // The first child of pigList or houseList when it is a level object, else null: a level being
    // edited may lack either (the designer deleted it, or its file came without it) until the
    // designer puts it back.
    A99Object* pigIfAny();
    A99Object* houseIfAny();

    // The current profile's current level (0-based); 0 without an application object.
    static int levelNumber();
    // The view's size at depth 0 in world units, as the graphics device is configured (800 x 600
    // without one).
    static void viewSize(int* width, int* height);
    // Whether the level is complete: everyone home and, on a normal level, the required apples
    // collected.
    bool isLevelComplete();
    // Marks the ellipse inscribed in the visible rectangle in seenMap. Nothing is marked when the
    // rectangle's top row is not above its bottom row, or when the playing area has no width or
    // no height.
    void markSeen(const ViewRect& view);

    // On entering the result: the attempt's scores and average frame rate, the merge into the
    // profile's record of the level and the offer to the high-score table.
    void scoreAttempt();
    // On entering the statistics: the rows, the closing hint and the continue prompt, all
    // children of contextHUD (made by the screens).
    void showStatistics();

    void sendConstruct();
    void sendOnStateChange();
    void sendShake(float magnitude, float duration);
    void sendSetMessage(int32_t messenger, int32_t textID, const UString& message, float duration);
    void sendSetMessagePrivate(uint32_t hostUID, int32_t messenger, int32_t textID, const UString& message,
                               float duration);

    // Children of a list, including those marked for deletion or disabled.
    static int countChildren(QelBase* list);

    // The lists in the order in which they are children of contextGame, with their names.
    QelBase** listAt(int index);
    static const char* listName(int index);

    // The game's screens and contents of every level, installed when the game registers its
    // classes; null before.
    static inline LevelScreens* screens = nullptr;
    static inline LevelContents* contents = nullptr;

    // The longest step the game world takes, in seconds: a longer frame is taken in equal
    // steps, so that jumps, walls and moving solids act alike at every frame rate (a frame is at
    // most the engine's longest, 0.05 s).
    static constexpr double WORLD_STEP = 0.01;

    // The sky layer, the game world and the HUD (made by the screens).
    ContextBlender* contextBackground = nullptr;
    ContextBlender* contextGame = nullptr;
    Context* contextHUD = nullptr;
    QelBase* bgList = nullptr;
    QelBase* bgEffectsList = nullptr;
    QelBase* secretList = nullptr;
    QelBase* dangerAreaList = nullptr;
    QelBase* objectList = nullptr;
    QelBase* pigList = nullptr;
    QelBase* pigletList = nullptr;
    QelBase* houseList = nullptr;
    QelBase* explodableList = nullptr;
    QelBase* cargoList = nullptr;
    QelBase* appleList = nullptr;
    QelBase* sweetList = nullptr;
    QelBase* proxyList = nullptr;
    QelBase* appleGhostList = nullptr;
    QelBase* hullList = nullptr;
    QelBase* fgEffectsList = nullptr;
    QelBase* weatherList = nullptr;
    QelBase* speechBubbleList = nullptr;
    EditorView* editor = nullptr;
    QelBase* activeCheckpoint = nullptr;
    // The running attempt's statistics; not a property.
    LevelStats levelStats;
    // The level's gameplay random source (see LevelRandom); seeded through the root's seed call.
    LevelRandom levelRandom;
    PlayingArea playingArea;
    int32_t applesNeeded = 10;
    bool bBonusLevel = false;
    float timeLeft = 0.0f;
    double parTime = 60.0;
    SeasonEnum season = SEASON_SPRING;
    // 1 reload the level, 2 save it, 3 switch between editing and playing; a test harness
    // resets it after use.
    int32_t editorRequest = 0;
    // Set by whoever plays a level by its file name (the test environment): the name, and its
    // number in the level table, or -1 for a level outside the table, which is titled with its
    // name. With no name the level is the current profile's current level (the valley map
    // sets it before it opens a level). Not properties: they belong to the session.
    UString playedLevelName;
    int32_t playedLevelNumber = -1;
    uint8_t seenMap[MINIMAP_HEIGHT][MINIMAP_WIDTH] = {};
    int32_t bPigInvulnerable = 0;
    int32_t bFreeDoubleJump = 0;
    int32_t clockFrames = 0;
    float weatherIntensity = 0.0f;
    int32_t bUnsignedHighScores = 0;

private:
    // The playing state's frame: the clock, the overlay keys, the bonus countdown, completion and
    // the explored-area map.
    void tickPlaying(double dt);
    // Opens an in-game overlay on every peer.
    void openOverlay(LevelScreens::Overlay which);
    MyRootObject* root();
};
