/*
 * Runs one level from its opening shot to its end: it builds the background, game and HUD layers
 * and the lists of level objects, and keeps the clock, apple totals, explored map and scores. Once
 * the contents are in place, netPostReplicateGlobal sets the totals and requests STATE_INTRO; from
 * then on local_onStateChange presents each state on its peer, and the deciding peer requests the
 * next one with a delay. During STATE_PLAYING, tickPlaying watches the clock, the keys and the
 * goal. The screens it cannot build itself come from the screens pointer, which must be set before
 * local_construct.
 */
#include "game/world/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/ControlKeys.h"
#include "app/Global.h"
#include "app/LevelTable.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/Angles.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Truncate.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/Terrain.h"
#include "game/world/A99Object.h"
#include "game/world/CameraFollowPig.h"
#include "game/world/CameraStatic.h"
#include "game/world/LevelGoal.h"
#include "game/world/LevelPlaySetUp.h"
#include "game/world/PropertyLevelList.h"
#include "game/world/MyRootObject.h"
#include "game/world/ContextOverlay.h"
#include "game/world/EditorObject.h"
#include "game/world/RenderProxy.h"
#include "game/world/EditorView.h"
#include "game/world/LevelContents.h"
#include "language/Language.h"
#include "language/LevelTexts.h"
#include "menu/ContextManager.h"
#include "menu/RadialFader.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/Resources.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"
#include "scene/Camera.h"

U3_IMPLEMENT_CLASS_ID(GameController, 0xff6c9f1eu, Context, BasicLink)

namespace {

// The lists as children of contextGame, in the order in which they tick and draw.
struct ListEntry {
    const char* name;
    // A pointer to member, so one constant table serves any controller; it is applied to an
    // instance with this->*.
    QelBase* GameController::*member;
};
// A list's position here is its number for listAt, listName and PropertyLevelList, and also its
// place among the children of contextGame. Moving a row therefore changes both the drawing order
// and those numbers.
const ListEntry treeOrder[GameController::LIST_COUNT] = {
    {"bgList", &GameController::bgList},
    {"bgEffectsList", &GameController::bgEffectsList},
    {"secretList", &GameController::secretList},
    {"dangerAreaList", &GameController::dangerAreaList},
    {"objectList", &GameController::objectList},
    {"pigList", &GameController::pigList},
    {"pigletList", &GameController::pigletList},
    {"houseList", &GameController::houseList},
    {"explodableList", &GameController::explodableList},
    {"cargoList", &GameController::cargoList},
    {"appleList", &GameController::appleList},
    {"sweetList", &GameController::sweetList},
    {"proxyList", &GameController::proxyList},
    {"appleGhostList", &GameController::appleGhostList},
    {"hullList", &GameController::hullList},
    {"fgEffectsList", &GameController::fgEffectsList},
    {"weatherList", &GameController::weatherList},
    {"speechBubbleList", &GameController::speechBubbleList},
};
// The same lists in the order of their properties, which level files keep.
const ListEntry propertyOrder[GameController::LIST_COUNT] = {
    {"bgList", &GameController::bgList},
    {"bgEffectsList", &GameController::bgEffectsList},
    {"secretList", &GameController::secretList},
    {"dangerAreaList", &GameController::dangerAreaList},
    {"objectList", &GameController::objectList},
    {"appleList", &GameController::appleList},
    {"sweetList", &GameController::sweetList},
    {"cargoList", &GameController::cargoList},
    {"pigList", &GameController::pigList},
    {"pigletList", &GameController::pigletList},
    {"houseList", &GameController::houseList},
    {"explodableList", &GameController::explodableList},
    {"hullList", &GameController::hullList},
    {"proxyList", &GameController::proxyList},
    {"appleGhostList", &GameController::appleGhostList},
    {"fgEffectsList", &GameController::fgEffectsList},
    {"weatherList", &GameController::weatherList},
    {"speechBubbleList", &GameController::speechBubbleList},
};

// The list's number in treeOrder.
int treeIndexOf(QelBase* GameController::*member) {
    // The loop has no end check, so a list named in propertyOrder must also stand in treeOrder.
    // For example, appleList is row 5 of propertyOrder but row 10 of treeOrder, and the answer is
    // 10.
    int index = 0;
    while (treeOrder[index].member != member)
        ++index;
    return index;
}

// True only in the frame in which the key goes down; holding it does not repeat the action.
bool wentDown(const QelInput* input, int k) { return input->keys[k] && !input->oldKeys[k]; }

// Whether this peer decides the level's course: the server, or a world without a role.
bool decidesStates() {
    NetRole* role = NetRole::current();
    return !role || role->bServer;
}

void playLevelSound(const char* name) {
    if (!qel || !qel->resourceManager)
        return;
    findResource<Sound>(name)->playRandomPitch();
}

// Null when the application has no context stack, so callers test the result before they fade.
RadialFader* screenFader() {
    ContextManager* stack = ContextManager::ofApplication();
    return stack ? stack->fader : nullptr;
}

// A world position as a row or column of the explored-area map: 0 at the start edge, last at the
// end edge, clamped outside.
int mapIndex(float value, float start, float end, int last) {
    // A playing area without height or width (possible in a level file) gives no number here.
    const float f = (value - start) / (end - start);
    // Both differences change sign together, so an axis whose start is the larger number works
    // too. With start 6000, end 0 and value 4500, f is -1500 / -6000 = 0.25; with last 40 that is
    // index 10.
    return truncateHeld(f * static_cast<float>(last), 0, last);
}

// The list's first child when it is a level object.
A99Object* firstLevelObject(QelBase* list) {
    QelBase* first = list ? static_cast<QelBase*>(list->firstChild) : nullptr;
    return first && IS_KIND_OF(first, A99Object) ? static_cast<A99Object*>(first) : nullptr;
}

// Registers a new object with the role and adds it to the parent on every peer.
template <class T>
T* addRegistered(NetRole* role, QelBase* parent, T* object) {
    // The object is registered before it is added, so netAdd works on one the role already knows.
    // It is returned so that the caller can store it in the same statement.
    role->registerObject(object, 0);
    parent->netAdd(object);
    return object;
}

} // namespace

// Falls back to 800 by 600 unless both of the graphics' sizes are positive; the two are taken
// together, so a width is never paired with a height from the other source.
void GameController::viewSize(int* width, int* height) {
    *width = 800;
    *height = 600;
    if (qel && qel->graphics && qel->graphics->fovWidth > 0 && qel->graphics->fovHeight > 0) {
        *width = qel->graphics->fovWidth;
        *height = qel->graphics->fovHeight;
    }
}

// The default area is ten views wide, centred on x = 0, and ten views high, standing on y = 0. For
// an 800 by 600 view that is left -4000, right 4000, top 6000, bottom 0: y grows upwards, so top
// is the larger number. The playingArea properties can replace these values.
GameController::GameController() {
    int width, height;
    viewSize(&width, &height);
    playingArea.left = -5.0f * width;
    playingArea.top = 10.0f * height;
    playingArea.right = 5.0f * width;
    playingArea.bottom = 0.0f;
}

// The level's sounds and music end with it.
GameController::~GameController() {
    if (qel && qel->audio)
        qel->audio->stopAll();
}

// Sets the blend time before the blender receives the camera. The game layer and its blender must
// already exist, so this cannot be called before local_construct or a load has supplied
// contextGame.
void GameController::addCamera(CameraBlenderFactor* camera, double blendDuration) {
    camera->blendDuration = blendDuration;
    QEL_ASSERT(contextGame!=NULL && contextGame->pCamera!=NULL);
    contextGame->pCamera->add(camera);
}

// The controller is reached through the current role's root, so the result is null without a role,
// before a root of the right kind is set, or while that root holds no controller.
GameController* GameController::current() {
    NetRole* role = NetRole::current();
    if (!role || !role->root || !IS_KIND_OF(role->root, MyRootObject))
        return nullptr;
    return static_cast<MyRootObject*>(role->root)->gameController;
}

// Gives the address of the list pointer rather than the list, so that local_construct can fill it
// in. The index is a treeOrder number from 0 to LIST_COUNT - 1 and is not checked.
QelBase** GameController::listAt(int index) { return &(this->*treeOrder[index].member); }

const char* GameController::listName(int index) { return treeOrder[index].name; }

void GameController::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    // Without the game's screens (a test of the world alone) the screens' pointers take any
    // object.
    list->add(new PropertyPointer("contextBackground", PROP_REQUIRED, &contextBackground,
                                  screens ? screens->skyClass() : nullptr));
    list->add(new PropertyPointer("contextGame", PROP_REQUIRED, &contextGame, ContextBlender::classDescriptor()));
    list->add(new PropertyPointer("contextHUD", PROP_REQUIRED, &contextHUD, screens ? screens->hudClass() : nullptr));
    // The properties are added in propertyOrder, but each one carries the list's treeOrder number,
    // because that is what listAt and listName take. Passing the loop's own position would tie a
    // name to another list.
    for (const ListEntry& entry : propertyOrder)
        list->add(new PropertyLevelList(entry.name, this, treeIndexOf(entry.member)));
    list->add(new PropertyPointer("editor", PROP_REQUIRED, &editor, screens ? screens->editorClass() : nullptr));
    PropertyContainer* area = new PropertyContainer("playingArea", 0);
    area->add(new PropertyFloat("left", 0, &playingArea.left));
    area->add(new PropertyFloat("top", 0, &playingArea.top));
    area->add(new PropertyFloat("right", 0, &playingArea.right));
    area->add(new PropertyFloat("bottom", 0, &playingArea.bottom));
    list->add(area);
    list->add(new PropertyInt("applesNeeded", 0, &applesNeeded));
    list->add(new PropertyBool("bBonusLevel", 0, &bBonusLevel));
    list->add(new PropertyDouble("parTime", 0, &parTime));
    list->add(new PropertyEnum<SeasonEnum>("season", 0, &season, SEASON_COUNT));
    list->add(new PropertyFloat("weatherIntensity", 0, &weatherIntensity));
}

// For callers that cannot go on without a pig: an empty pigList, or one whose first child is not a
// level object, fails the assertion. Use pigIfAny where a level may lack one; findHouse and
// houseIfAny divide the same way.
A99Object* GameController::findPig() {
    A99Object* result = pigIfAny();
    QEL_ASSERT(result!=NULL);
    return result;
}

A99Object* GameController::findHouse() {
    A99Object* result = houseIfAny();
    QEL_ASSERT(result!=NULL);
    return result;
}

A99Object* GameController::pigIfAny() { return firstLevelObject(pigList); }

A99Object* GameController::houseIfAny() { return firstLevelObject(houseList); }

// Counts from 0. A playedLevelNumber of 0 or more takes precedence; a negative one falls back to
// the current profile's level, and without global data the answer is 0.
int GameController::levelNumber() {
    const GameController* GC = current();
    if (GC && GC->playedLevelNumber >= 0)
        return GC->playedLevelNumber;
    if (!global)
        return 0;
    const ProfileData& profiles = global->profileData;
    return profiles.profiles[profiles.currentProfile].currentLevel;
}

// Needs a house, since findHouse asserts one. A house that is no LevelGoal never completes the
// level.
bool GameController::isLevelComplete() {
    const LevelGoal* goal = dynamic_cast<LevelGoal*>(findHouse());
    if (!goal || !goal->allHome())
        return false;
    // A bonus level needs only allHome. Elsewhere applesTotal is the number of apples needed, not
    // the number lying in the level: with 5 needed, 4 are too few, while 5 or 7 will do.
    return bBonusLevel || levelStats.applesGot >= levelStats.applesTotal;
}

// Walks the sibling chain from the first child, so the list itself must not be null; an empty list
// gives 0.
int GameController::countChildren(QelBase* list) {
    int n = 0;
    for (BasicLink* child = list->firstChild; child; child = child->next)
        ++n;
    return n;
}

// The role's flag alone is not enough: the controller must also hold an editor.
bool GameController::isEditMode() const {
    NetRole* role = NetRole::current();
    return role && role->bEditing && editor;
}

void GameController::tickContents(double time, double dt) {
    // The level test harness's keys end the frame: nothing of the level runs in it.
    if (const QelInput* input = qel ? qel->input : nullptr) {
        if (wentDown(input, key::DIK_GRAVE) && input->modifiers == QelInput::MOD_NONE) {
            editorRequest = 3;
            return;
        }
        if (wentDown(input, key::DIK_L) && input->modifiers == QelInput::MOD_CTRL_ALT) {
            editorRequest = 1;
            return;
        }
        if (wentDown(input, key::DIK_S) && input->modifiers == QelInput::MOD_CTRL_ALT) {
            editorRequest = 2;
            return;
        }
    }
    // The world moves and collides in steps of at most WORLD_STEP, whatever the frame rate.
    if (contextGame)
        contextGame->maxStep = WORLD_STEP;
    // While the level is edited, the clock, the completion check and the explored map stand still,
    // but the layers still tick below.
    if (!isEditMode()) {
        if (state == STATE_PLAYING)
            tickPlaying(dt);
        else if (state == STATE_STATISTICS && isControlPressed(HSTblock::CONTROL_FIRE) && decidesStates())
            netSetState(STATE_FADE_OUT, 0.0);
    }
    // The children tick after the state's rules, so tickPlaying judges the world as the previous
    // frame left it.
    Context::tickContents(time, dt);
}

// Runs on every peer that ticks the level: each keeps its own clock and explored map, but only the
// deciding peer opens overlays and requests states.
void GameController::tickPlaying(double dt) {
    const bool decides = decidesStates();
    const LevelGoal* goal = dynamic_cast<LevelGoal*>(findHouse());
    // Time and frames stop together once the pig is inside the goal. They must be counted under
    // the same condition, because scoreAttempt divides one by the other.
    if (!goal || !goal->pigInside()) {
        ++clockFrames;
        levelStats.time += dt;
    }
    if (decides && isControlPressed(HSTblock::CONTROL_ALTFIRE))
        openOverlay(LevelScreens::OVERLAY_STATISTICS);
    if (bBonusLevel) {
        timeLeft = static_cast<float>(static_cast<double>(timeLeft) - dt);
        // Held at exactly 0, which STATE_RESULT reads as a lost bonus level. Unlike
        // levelStats.time, this countdown does not stop when the pig is inside the goal.
        if (timeLeft < 0.0f) {
            timeLeft = 0.0f;
            if (decides)
                netSetState(STATE_RESULT, 0.0);
        }
    } else if (decides && levelNumber() <= LAST_LEVEL_WITH_MAP && isControlPressed(HSTblock::CONTROL_MAP)) {
        openOverlay(LevelScreens::OVERLAY_MAP);
    }
    // An ordinary level is not won at once: STATE_CHECK follows after a delay of 1.0 and tests the
    // completion again, so one that has lapsed by then leads back to play. A bonus level goes
    // straight to its result.
    if (isLevelComplete() && decides) {
        if (bBonusLevel) {
            netSetState(STATE_RESULT, 0.0);
        } else {
            // Only the first frame of a completion dims the music; later frames repeat a request
            // that is already pending.
            if (stateGoto == state)
                fadeMusic(0.01f, 1.0);
            netSetState(STATE_CHECK, 1.0);
        }
    }
    // Depth 0 gives the part of the world's own plane that the camera shows, in the same
    // coordinates as playingArea.
    if (contextGame && contextGame->pCamera)
        markSeen(contextGame->pCamera->getViewRectAtDepth(0.0f));
}

void GameController::openOverlay(LevelScreens::Overlay which) {
    NetRole* role = NetRole::current();
    // One overlay at a time: the root holds one, and a second opened in the same frame (the
    // statistics and the map key together) would lie unused until the level ends.
    if (!role || !root() || root()->getOverlay())
        return;
    QEL_ASSERT(screens!=NULL);
    ContextOverlay* overlay = screens->newOverlay(which);
    // The overlay is registered, constructed and put through both post-replication calls before
    // the root receives it, so the root is handed a finished overlay.
    role->registerObject(overlay, 0);
    overlay->construct();
    overlay->netCallNetPostReplicate();
    overlay->netCallNetPostReplicateGlobal();
    root()->sendAddOverlay(overlay);
}

MyRootObject* GameController::root() {
    NetRole* role = NetRole::current();
    if (!role || !role->root || !IS_KIND_OF(role->root, MyRootObject))
        return nullptr;
    return static_cast<MyRootObject*>(role->root);
}

// Marks the view on the explored map as a rounded patch, narrow at its top and bottom rows and
// widest in the middle. Marks are only added here, so the patches of successive frames join into
// the path seen so far.
void GameController::markSeen(const ViewRect& view) {
    const float width = playingArea.right - playingArea.left;
    const float height = playingArea.bottom - playingArea.top;
    // An area without width or height has no place for the view on the map.
    if (!(width != 0.0f) || !(height != 0.0f))
        return;
    const int lastRow = MINIMAP_HEIGHT - 1, lastColumn = MINIMAP_WIDTH - 1;
    const int rowTop = mapIndex(view.top, playingArea.top, playingArea.bottom, lastRow);
    const int rowBottom = mapIndex(view.bottom, playingArea.top, playingArea.bottom, lastRow);
    const int columnLeft = mapIndex(view.left, playingArea.left, playingArea.right, lastColumn);
    const int columnRight = mapIndex(view.right, playingArea.left, playingArea.right, lastColumn);
    // Row 0 is the top of the playing area, so rowTop is normally the smaller index. A view that
    // falls within a single row, or lies wholly above or below the area, marks nothing.
    if (rowTop >= rowBottom)
        return;
    // Both halvings are done on whole numbers: columns 10 to 21 give a half width of 5 and a
    // centre of 15.
    const float halfWidth = static_cast<float>((columnRight - columnLeft) / 2);
    const float centre = static_cast<float>((columnRight + columnLeft) / 2);
    const float rows = static_cast<float>(rowBottom - rowTop);
    for (int r = rowTop; r < rowBottom; ++r) {
        const float t = static_cast<float>(r - rowTop) / rows;
        // As t goes from 0 towards 1, the cosine rises from 0 to 1 at mid-height and falls again.
        // With columns 10 to 20 and rows 0 to 4, the half widths are 0, 3.54, 5 and 3.54: row 0
        // marks nothing, rows 1 and 3 mark columns 11 to 17, and row 2 marks 10 to 19.
        const float half = static_cast<float>(std::cos((1.0 - 2.0 * t) * HALF_PI_D) * halfWidth);
        int from = static_cast<int>(centre - half);
        int to = static_cast<int>(centre + half);
        if (from < 0)
            from = 0;
        // The end column is exclusive, so it may equal MINIMAP_WIDTH without the loop writing
        // outside the row.
        if (to > MINIMAP_WIDTH)
            to = MINIMAP_WIDTH;
        for (int j = from; j < to; ++j)
            seenMap[r][j] = 1;
    }
}

// Presents the state just entered. Cameras, messages, sounds and fades run on each peer that gets
// the call, while requests for the next state are made only under decides; otherwise several peers
// would each drive the level's course.
void GameController::local_onStateChange() {
    int width, height;
    viewSize(&width, &height);
    const bool decides = decidesStates();
    switch (state) {
    case STATE_INTRO: {
        A99Object* pig = findPig();
        // The blend of 0.001 makes the shot all but immediate. The distance follows the view's
        // width: 800 gives a depth of -520.
        addCamera(new CameraStatic(pig->position.x, pig->position.y, -0.65f * width), 0.001);
        if (RadialFader* fader = screenFader()) {
            // Both values are set because the fader may have been left anywhere: it starts at 1
            // and runs to 0, the reverse of STATE_FADE_OUT.
            fader->current = 1.0f;
            fader->target = 0.0f;
        }
        if (decides)
            netSetState(STATE_TITLE, 1.0);
        break;
    }
    case STATE_TITLE: {
        // Sweets are counted here, later than the other totals, so those added to the list before
        // this state are included.
        levelStats.sweetsTotal = sweetList ? countChildren(sweetList) : 0;
        addCamera(new CameraFollowPig(), 4.0);
        const int n = levelNumber();
        if (!playedLevelName.empty() && playedLevelNumber < 0) {
            // A level of the designer's own, outside the table: it has a name but no number.
            local_setMessage(1, 0, playedLevelName, 3.0f);
        } else {
            // Level numbers count from 0, so level 0 is announced as 1.
            local_setMessage(2, 0, qelTextWith(Language::LEVELX, formatString("%d", n + 1)), 2.0f);
            local_setMessage(1, 0, levelNumberToTitle(n), 3.0f);
        }
        if (decides)
            netSetState(STATE_START, 4.0);
        break;
    }
    case STATE_START:
        if (global && global->hst.bInGameMusic && qel && qel->resourceManager) {
            auto* music = findResource<SoundStream>(levelNumberToMusic(levelNumber()));
            if (qel->audio)
                qel->audio->setMusic(music);
        }
        local_setMessage(1, Language::GO, UString(), 1.0f);
        if (decides)
            netSetState(STATE_PLAYING, 0.0);
        break;
    case STATE_CHECK:
        if (isLevelComplete()) {
            if (decides)
                netSetState(STATE_RESULT, 0.0);
        } else {
            // Brings back the music that tickPlaying dimmed to 0.01 when the completion began.
            fadeMusic(1.0f, 1.0);
            if (decides)
                netSetState(STATE_PLAYING, 0.0);
        }
        break;
    case STATE_RESULT: {
        // Must run before STATE_STATISTICS, whose screen is shown without computing any scores
        // itself.
        scoreAttempt();
        A99Object* pig = findPig();
        // Aims left of the pig, at the depth of the opening shot, so the pig stands right of the
        // centre: 300 units for a view 800 wide.
        addCamera(new CameraStatic(pig->position.x - 0.375f * width, pig->position.y, -0.65f * width), 6.0);
        // Only a bonus level can be lost here, and only with its time used up; one completed with
        // 3.2 left counts as won.
        const bool lost = bBonusLevel && timeLeft <= 0.0f;
        local_setMessage(1, lost ? Language::OUTOFTIME : Language::LEVELCOMPLETE, UString(), 5.0f);
        playLevelSound(lost ? "soundLose" : "soundWin");
        fadeMusic(0.0f, 1.0);
        // The delay equals the camera's blend of 6.0, so the statistics wait until the camera has
        // arrived.
        if (decides)
            netSetState(STATE_STATISTICS, 6.0);
        break;
    }
    case STATE_STATISTICS: showStatistics(); break;
    case STATE_FADE_OUT:
        if (RadialFader* fader = screenFader())
            fader->target = 1.0f;
        fadeMusic(0.0f, 1.0);
        if (decides)
            netSetState(STATE_FINISHED, 1.0);
        break;
    case STATE_FINISHED:
        // The end of the chain: no further state is requested, and the role's state is what
        // reports that the level is over.
        if (NetRole* role = NetRole::current())
            role->roleState = ROLE_LEVELFINISHED;
        break;
    default: break;
    }
}

void GameController::scoreAttempt() {
    // Comes first, because the profile's best results and the high-score table below both take the
    // values computed here.
    levelStats.computeScores();
    // A run without time has no frame rate to report.
    levelStats.averageFps =
        levelStats.time > 0.0 ? static_cast<int32_t>(static_cast<double>(clockFrames) / levelStats.time) : 0;
    // Without global data the statistics are still complete for display, but nothing is recorded.
    if (!global)
        return;
    ProfileData& profiles = global->profileData;
    PlayerProfile& profile = profiles.profiles[profiles.currentProfile];
    const int n = levelNumber();
    profile.levels[n].mergeBest(levelStats);
    // Keeps what the insertion returns for the newest entry. The time is cut to whole units, so
    // 61.9 is entered as 61, and the last argument is true when bUnsignedHighScores is 0.
    profiles.newestScore =
        global->hst.insertHighScore(profile.name, levelStats.score, n, static_cast<int>(levelStats.time),
                                    levelStats.totalScore, bUnsignedHighScores == 0);
}

void GameController::showStatistics() {
    QEL_ASSERT(screens!=NULL);
    screens->showStatistics(this);
}

void GameController::renderContents() {
    Context::renderContents();
    // The children have been drawn by now, so the game camera is applied again: the outline's
    // corners are world positions and need its view.
    if (contextGame && contextGame->pCamera)
        contextGame->pCamera->apply();
    if (qel && !qel->bDebugLock)
        drawRectOutline(playingArea.left, playingArea.top, playingArea.right, playingArea.bottom,
                        UColor(255, 0, 255, 255));
}

// The state's value is sent before the notification, because local_onStateChange switches on the
// state member and would otherwise present the old state.
void GameController::onStateChange() {
    netSetStateRaw(state);
    sendOnStateChange();
}

// Needs a current role and the screens. The layers are added as background, game and HUD.
void GameController::local_construct() {
    NetRole* role = NetRole::current();
    QEL_ASSERT(role!=NULL);
    QEL_ASSERT(screens!=NULL);
    contextBackground = addRegistered(role, this, screens->newSky());
    contextGame = addRegistered(role, this, new ContextBlender());
    contextHUD = addRegistered(role, this, screens->newHUD());
    // Adds the lists to contextGame in treeOrder, which is how that table becomes the order of
    // ticking and drawing.
    for (int i = 0; i < LIST_COUNT; ++i)
        *listAt(i) = addRegistered(role, contextGame, new QelBase());
    if (!role->bServer)
        return;
    // The editor is the server's alone: it is spawned on the clients, not made by them.
    const bool savedExecutesOnClient = role->bExecutesOnClient;
    role->bExecutesOnClient = false;
    editor = addRegistered(role, this, screens->newEditor());
    // A level file brings its own contents; a brand-new level gets the default ones.
    if (contents)
        contents->addNewLevelContents(this);
    // The flag is put back for whatever is constructed next; a return added between the change and
    // this line would leave it false.
    role->bExecutesOnClient = savedExecutesOnClient;
}

void GameController::netPostReplicateGlobal() {
    Context::netPostReplicateGlobal();
    // A level being edited keeps only what it is made of, so a level saved from the editor
    // never holds the play-time objects.
    if (isEditMode())
        return;
    NetRole* role = NetRole::current();
    // Comes before the counts below, so that whatever it adds to the apple or secret list is
    // included in them.
    LevelPlaySetUp::addPlayTimeObjects(this, role);

    levelStats.bBonusLevel = bBonusLevel ? 1 : 0;
    levelStats.parTime = parTime;
    timeLeft = static_cast<float>(parTime);
    // The number needed is lowered to what the level holds, so it can be finished. With 8 apples
    // and 10 needed, the need becomes 8 and the bonus total 0; with 5 needed, it stays 5 and the
    // bonus total is 3.
    const int apples = appleList ? countChildren(appleList) : 0;
    if (apples < applesNeeded)
        applesNeeded = apples;
    levelStats.applesTotal = applesNeeded;
    // A level may ask for fewer than no apples: the bonus total counts from there, held to
    // what an int holds.
    levelStats.bonusApplesTotal = static_cast<int32_t>(std::min<int64_t>(int64_t(apples) - applesNeeded, INT32_MAX));
    levelStats.secretsTotal = secretList ? countChildren(secretList) : 0;

    // Starts the chain of states on the deciding peer; other peers wait to be told.
    if (decidesStates())
        netSetState(STATE_INTRO, 0.0);
}

// Answers null for a message that can be shown, otherwise the reason it cannot. It lets a caller
// test the values first, where local_setMessage would end in QEL_ERROR.
const char* GameController::checkMessage(int32_t messenger, int32_t textID) {
    if (messenger != 1 && messenger != 2)
        return "a message for an unknown messenger";
    // Only ids above 0 name a text; 0 and negative ids pass, since the message then brings its own
    // words.
    if (textID > 0 && !Language::getIdName(textID))
        return "a message with an unknown text id";
    return nullptr;
}

void GameController::local_setMessage(int32_t messenger, int32_t textID, const UString& message, float duration) {
    if (messenger != 1 && messenger != 2)
        QEL_ERROR("Unknown messenger.");
    UString text = message;
    // A text id takes precedence over the message: STATE_START passes Language::GO with an empty
    // string, while the level's title comes as words with id 0.
    if (textID > 0) {
        const char* found = qel && qel->language ? qel->language->findText(textID) : nullptr;
        // Reached for an id the language does not hold, and also when no language is loaded.
        if (!found)
            QEL_ERROR("Unknown text ID %d.", textID);
        text = found;
    }
    QEL_ASSERT(contextHUD!=NULL && screens!=NULL);
    screens->showMessage(this, messenger, text, duration);
}

void GameController::local_setMessagePrivate(uint32_t hostUID, int32_t messenger, int32_t textID,
                                             const UString& message, float duration) {
    NetRole* role = NetRole::current();
    // The call may arrive on several peers; only the one whose host id matches shows the message,
    // and a peer without a role shows nothing.
    if (role && static_cast<uint32_t>(role->hostUID) == hostUID)
        local_setMessage(messenger, textID, message, duration);
}

// Background and game get the same magnitude and duration, so they shake together; the HUD is left
// out, so its messages hold still.
void GameController::local_shake(float magnitude, float duration) {
    if (contextBackground)
        contextBackground->getBlender()->shake(magnitude, duration);
    if (contextGame)
        contextGame->getBlender()->shake(magnitude, duration);
}
