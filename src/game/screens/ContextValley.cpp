/*
 * Drives the valley map and the life of the level screen started from it. tickContents handles
 * scrolling, selection and clicks, while onStateChange does the work of each state and schedules
 * the next one. Starting a level goes through start, play and wait; onActivate picks the sequence
 * up again when the level screen has closed, and endLevel records the run and chooses between
 * replaying, unlocking and browsing. The levelManager pointer is shared by these steps: it is set
 * in the play state, read in the ended state and cleared there before another level can start.
 * Progress is written straight into the current profile.
 */
#include "game/screens/ContextValley.h"

#include <algorithm>

#include "app/Global.h"
#include "app/LevelStats.h"
#include "app/PlayerProfile.h"
#include "app/ControlKeys.h"
#include "app/HSTdata.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/DisplayInfo.h"
#include "engine/FileManager.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/screens/ContextLevelManager.h"
#include "game/screens/ContextRecipe.h"
#include "game/screens/ContextWin.h"
#include "game/screens/DashedLine.h"
#include "game/screens/Messenger.h"
#include "game/screens/ValleyBubble.h"
#include "game/screens/ValleyMarker.h"
#include "language/Language.h"
#include "menu/ContextDialog.h"
#include "net/NetRole.h"
#include "menu/ContextManager.h"
#include "menu/RadialFader.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonQuit.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Skin.h"
#include "scene/Camera.h"

namespace {

// The path through the valley: (point, tangent) pairs, spring at the left, winter at the right.
struct PathVertex {
    float x, y, tx, ty;
};
constexpr PathVertex PATH_VERTICES[] = {
    {-730, -158, 73, 1},  {-577, -151, 76, 27}, {-424, -260, 85, -17}, {-289, -179, -36, 81}, {-462, -114, -57, 51},
    {-636, -29, -26, 62}, {-396, 46, 100, 13},  {-97, 14, -22, -104},  {-320, -22, 39, -116}, {-87, -215, 83, -10},
    {114, -205, -22, 35}, {-36, -151, -44, 20}, {-90, -59, 48, 68},    {37, 54, 79, 35},      {333, 38, 64, -52},
    {291, -67, -66, 9},   {114, -1, -26, -43},  {307, -193, 88, -3},   {548, -245, 47, 68},   {723, -151, 0, 90},
    {585, -79, -35, 63},  {723, 34, -22, 63},   {459, 55, -34, 71},    {734, 197, 56, 26},
};

// Where each season's stretch of the path starts and ends, as shares of its length; the last
// season's end lies past the path's end, so that its last marker sits on the end itself.
constexpr float SEASON_STARTS[] = {0.0f, 0.24f, 0.55f, 0.79f, 1.03f};
constexpr int LEVELS_PER_SEASON = 8;

// In units per second.
constexpr float SCROLL_SPEED = 200.0f;
// The level whose completion shows the recipe button.
constexpr int RECIPE_LEVEL = 3;

// Ease in and out along half a cosine, a third of the way per second.
constexpr int EASE_TYPE = 5;
constexpr float EASE_RATE = 0.33f;

ContextLevelManager* makeLevelScreen(int levelNumber) { return new ContextLevelManager(levelNumber); }

// Sets both flags together, so that a button taken off the map is disabled as well as invisible.
void setShown(Renderable* r, bool shown) {
    r->bHidden = !shown;
    r->bDisabled = !shown;
}

UString fillInTwo(UString text, const UString& first, const UString& second) {
    // Each value replaces the first "%s" still left, so "%s points, %s" takes them in order. The
    // search starts at the front again for the second value, so the first must not contain "%s"
    // itself. A text with fewer places simply drops the rest.
    for (const UString* value : {&first, &second}) {
        const size_t at = text.find("%s");
        if (at == UString::npos)
            break;
        text.replace(at, 2, *value);
    }
    return text;
}

} // namespace

// Within the initialiser's parentheses createLevelScreen means the parameter, so a null argument
// selects makeLevelScreen and the member is never null.
ContextValley::ContextValley(LevelScreenFactory createLevelScreen)
    : lineLength(EASE_TYPE, EASE_RATE, true, false), scrollX(EASE_TYPE, EASE_RATE, true, false),
      createLevelScreen(createLevelScreen ? createLevelScreen : makeLevelScreen) {
    bDeleteWhenClosed = true;

    for (const PathVertex& v : PATH_VERTICES)
        path.addVertex(V3(v.x, v.y, 0.0f), V3(v.tx, v.ty, 0.0f));

    // Looked up once per map: a level file that appears later counts only when the map is made
    // again. Without a file manager no level is available.
    for (int i = 0; i < NUMLEVELS; ++i)
        levelFileFound[i] = FileManager::get() && FileManager::get()->exists(levelNumberToFile(i));

    Renderable* picture = new Renderable();
    picture->set(findResource<Skin>("valley:0"), nullptr, nullptr, nullptr);
    add(picture);

    dashedLine = new DashedLine();
    add(dashedLine);
    dashedLine->update(path, 0.0f);

    markers = new QelBase();
    add(markers);
    for (int i = 0; i < NUMLEVELS; ++i) {
        const int season = i / LEVELS_PER_SEASON;
        const float f = static_cast<float>(i % LEVELS_PER_SEASON) * 0.125f;
        // Spreads eight markers evenly over a season's stretch. Level 10 is the third of season 1:
        // f is 0.25 and the share 0.24 + 0.25 * 0.31 = 0.3175. Level 31 has f 0.875 and gets 0.79
        // + 0.875 * 0.24 = 1.0, the path's end.
        const float share = SEASON_STARTS[season] + f * (SEASON_STARTS[season + 1] - SEASON_STARTS[season]);
        const float length = share * path.totalLength;
        const V3 at = path.evaluateL(length, nullptr);
        markerList[i] = new ValleyMarker(i, length, at.x, at.y, at.z);
        markers->add(markerList[i]);
    }

    bubble = new ValleyBubble();
    add(bubble);

    // Scrolling moves this screen's camera, not the overlay's, so whatever must keep its place on
    // the screen belongs in here rather than beside the markers.
    overlay = new Context();
    add(overlay);
    const float w2 = halfWidth();
    const float h2 = halfHeight();
    Skin* arrow = findResource<Skin>("valleyArrow:0");
    arrowLeft = new Renderable();
    arrowLeft->bHasInvXform = true;
    V3 leftAt(-w2 + 40.0f, 0.0f, 0.0f);
    // A negative x scale turns the picture round, so one skin serves both arrows.
    V3 mirrored(-1.0f, 1.0f, 1.0f);
    arrowLeft->set(arrow, &leftAt, nullptr, &mirrored);
    overlay->add(arrowLeft);
    arrowRight = new Renderable();
    arrowRight->bHasInvXform = true;
    V3 rightAt(w2 - 40.0f, 0.0f, 0.0f);
    arrowRight->set(arrow, &rightAt, nullptr, nullptr);
    overlay->add(arrowRight);

    buttonBack = new MenuButtonQuit(-w2 + 100.0f, -h2 + 50.0f, 0.0f, qelText(Language::BACK), "");
    buttonBack->setWidth(160);
    overlay->add(buttonBack);
    buttonPlay = new MenuButton(w2 - 100.0f, -h2 + 50.0f, 0.0f, qelText(Language::PLAY), "");
    buttonPlay->setWidth(160);
    overlay->add(buttonPlay);
    buttonRecipe = new MenuButton(0.0f, h2 - 100.0f, 0.0f, qelText(Language::RECIPEDOTS), "");
    buttonRecipe->setWidth(256);
    overlay->add(buttonRecipe);

    Renderable* bar = new Renderable();
    V3 barAt(0.0f, h2, 0.0f);
    bar->set(findResource<Skin>("gui-game-hud:0"), &barAt, nullptr, nullptr);
    overlay->add(bar);

    // A player who has not completed the first level is greeted; everyone else goes straight to
    // browsing. It comes last because entering a state uses the markers, the overlay and the
    // buttons made above.
    setState(currentPlayer().levels[0].bCompleted ? STATE_BROWSE : STATE_WELCOME, 0.0, true);
}

ContextValley::~ContextValley() {
    // The program may end while a level is on show, and the player files are written after the
    // screens are gone: a run must then be in the profile whole or not at all. A run still in
    // play leaves nothing; one that is already scored (its result or statistics on show) is
    // recorded as the map records a finished level; an unlock on its way is done.
    if (global && levelManager && levelManager->isRunScored()) {
        PlayerProfile& player = currentPlayer();
        const int cur = player.currentLevel;
        countRun(player.levels[cur]);
        completeLevel(player);
        if (cur < LAST_LEVEL)
            player.levels[cur + 1].bUnlocked = 1;
    } else if (global && bUnlockPending) {
        // currentLevel is still the level just finished here, because unlockNext, which moves it
        // on, has not run.
        PlayerProfile& player = currentPlayer();
        if (player.currentLevel < LAST_LEVEL)
            player.levels[player.currentLevel + 1].bUnlocked = 1;
    }
    delete levelManager;
    levelManager = nullptr;
}

// Adds to the running sums only; completion and the total are left to completeLevel. Needs an open
// level screen, so it must be called before levelManager is deleted. A run without statistics
// leaves the record as it was.
void ContextValley::countRun(LevelStats& record) const {
    if (const LevelStats* run = levelManager->getRunStats()) {
        record.attempts += 1;
        record.timePlayed += run->time;
        record.livesLostTotal += run->livesLost;
        record.applesLostTotal += run->applesLost;
    }
}

void ContextValley::completeLevel(PlayerProfile& player) {
    player.levels[player.currentLevel].bCompleted = 1;
    // Built afresh from all levels instead of adding the latest one, so that playing a level again
    // does not count it twice.
    player.total.reset();
    for (const LevelStats& level : player.levels)
        player.total.accumulate(level);
}

PlayerProfile& ContextValley::currentPlayer() {
    ProfileData& profiles = global->profileData;
    return profiles.profiles[profiles.currentProfile];
}

bool ContextValley::isLevelAvailable(int level) const {
    // The range test must stay in front, since callers pass neighbours such as -1 and the arrays
    // hold NUMLEVELS entries.
    return level >= 0 && level < NUMLEVELS && levelFileFound[level] && currentPlayer().levels[level].bUnlocked;
}

float ContextValley::halfWidth() const { return static_cast<float>(static_cast<int>(getDisplayInfo().fovWidth) / 2); }

float ContextValley::halfHeight() const { return static_cast<float>(static_cast<int>(getDisplayInfo().fovHeight) / 2); }

// Markers near the edges cannot be centred: in a view 1024 wide, the first marker at x -730 brings
// the camera only to -512.
float ContextValley::clampScroll(float x) const { return std::clamp(x, -halfWidth(), halfWidth()); }

void ContextValley::scrollToLevel(int level) { scrollX.setTarget(clampScroll(markerList[level]->position.x), 0.0f); }

void ContextValley::onActivate(bool firstTime) {
    Context::onActivate(firstTime);
    // Only the return from a level matters; coming back from a dialog or the recipe finds another
    // state and changes nothing.
    if (state != STATE_WAIT)
        return;
    // A restart goes on at once, while any other end leaves the map on show for a second before
    // the run is recorded.
    const bool restart = levelManager && levelManager->getResult() == ROLE_RESTART;
    setState(STATE_ENDED, restart ? 0.0 : 1.0, true);
}

void ContextValley::tickContents(double time, double dt) {
    Context::tickContents(time, dt);

    PlayerProfile& player = currentPlayer();
    const bool browsing = state == STATE_BROWSE;
    setShown(buttonPlay, browsing && isLevelAvailable(player.currentLevel));
    setShown(buttonRecipe, player.levels[RECIPE_LEVEL].bCompleted != 0);

    const float w2 = halfWidth();
    const float cameraX = pCamera->position.x;
    // An arrow disappears within one unit of its limit: with w2 at 512, the left one is hidden
    // once the camera is below -511.
    arrowLeft->bHidden = !(browsing && cameraX >= -w2 + 1.0f);
    arrowRight->bHidden = !(browsing && cameraX <= w2 - 1.0f);

    const V3& mouse = overlay->mouseWorldPos;
    // Resting the mouse on an arrow is enough to scroll. At 200 units per second, a frame of 0.02
    // s moves the view by 4 units.
    if (!arrowLeft->bHidden && arrowLeft->isPointInside(mouse.x, mouse.y, mouse.z))
        scrollX.set(cameraX - SCROLL_SPEED * static_cast<float>(dt));
    else if (!arrowRight->bHidden && arrowRight->isPointInside(mouse.x, mouse.y, mouse.z))
        scrollX.set(cameraX + SCROLL_SPEED * static_cast<float>(dt));

    scrollX.tick(time, dt);
    // Clamped after the tick because a step by the arrows can overshoot: from -511 a step of 4
    // gives -515, which becomes -512. lookAt follows the position so that the view shifts without
    // turning.
    const float x = clampScroll(scrollX.value);
    pCamera->position.x = x;
    pCamera->lookAt.x = x;

    lineLength.tick(time, dt);
    if (lineLength.t < 1.0f)
        dashedLine->update(path, lineLength.value);

    // Switched off before the early return, so that in every state but browsing there is no way
    // back, by button or Escape, and no leftover bubble.
    setShown(buttonBack, false);
    bEscapeCloses = false;
    bubble->bHidden = true;
    if (!browsing)
        return;

    setShown(buttonBack, true);
    bEscapeCloses = true;

    if (buttonPlay->wasPressed() || isControlPressed(HSTblock::CONTROL_FIRE)) {
        startSelectedLevel();
        // If the level start has taken hold, the rest of this frame's input is dropped, so that
        // the selection cannot change under it.
        if (state != STATE_BROWSE)
            return;
    }
    if (buttonRecipe->wasPressed())
        global->push(new ContextRecipe());

    if (isControlPressed(HSTblock::CONTROL_LEFT)) {
        int previous = player.currentLevel - 1;
        // Going left skips levels that are not available, while going right takes only the direct
        // neighbour. With 0, 1 and 3 available, left from 3 leads to 1, and right from 1 stays at
        // 1. The view scrolls to the selected marker even when the selection did not move, which
        // brings it back after scrolling away.
        while (previous >= 0 && !isLevelAvailable(previous))
            --previous;
        if (previous >= 0)
            player.currentLevel = previous;
        scrollToLevel(player.currentLevel);
    }
    if (isControlPressed(HSTblock::CONTROL_RIGHT)) {
        if (player.currentLevel < LAST_LEVEL && isLevelAvailable(player.currentLevel + 1))
            ++player.currentLevel;
        scrollToLevel(player.currentLevel);
    }

    const bool clicked = qel->input && qel->input->isMouseClicked();
    for (ValleyMarker* marker : markerList) {
        if (!marker->bHover)
            continue;
        const int level = marker->levelNumber;
        if (clicked && isLevelAvailable(level)) {
            // A click on another level only selects it; a click on the level already selected
            // starts it.
            if (level == player.currentLevel) {
                startSelectedLevel();
                if (state != STATE_BROWSE)
                    return;
            } else {
                player.currentLevel = level;
            }
        }
        // The bubble is for completed levels only. There is a single one, so if several markers
        // report the mouse, the last in level order gets it.
        if (isLevelAvailable(level) && player.levels[level].bCompleted) {
            bubble->layoutStats(marker, level);
            bubble->bHidden = false;
        }
    }
}

void ContextValley::startSelectedLevel() {
    // The fire key arrives here even while the play button is hidden, so availability has to be
    // tested again.
    if (isLevelAvailable(currentPlayer().currentLevel))
        setState(STATE_START, 0.0, true);
}

void ContextValley::renderContents() {
    Context::renderContents();

    // The total is placed in the overlay's coordinates, at the top edge, so the overlay's camera
    // must be set before drawing or the line would scroll with the valley.
    if (overlay->pCamera)
        overlay->pCamera->apply();
    FontQuad* font = global->fontMedium;
    if (!font)
        return;
    const LevelStats& total = currentPlayer().total;
    const UString line = fillInTwo(qelText(Language::TOTALSCORE), Global::formatNumber(total.score),
                                   Global::formatPercent(total.totalScore));
    font->drawAt(0.0f, halfHeight() - 5.0f, 0.0f, UColor(0, 0, 0, 128), 1 | FONT_CENTER, line);
}

void ContextValley::onStateChange() {
    switch (state) {
    case STATE_WELCOME: {
        Messenger* welcome = new Messenger(global->fontLarge, 0.0f, 20.0f, 0.0f, true);
        welcome->bDeleteWhenEmpty = true;
        overlay->add(welcome);
        welcome->showMessage(qelText(Language::WELCOME), 3.0);
        // The message is given 3 seconds, and browsing begins after 4, so no level can be picked
        // while it shows.
        setState(STATE_BROWSE, 4.0, true);
        break;
    }
    case STATE_BROWSE: enterBrowse(); break;
    case STATE_START: {
        ContextManager* stack = ContextManager::ofApplication();
        if (stack && stack->fader)
            stack->fader->target = 1.0f;
        if (qel->audio)
            qel->audio->fadeMusic(0.0f, 1.0);
        // Slightly longer than the one-second music fade, which is therefore over before the level
        // is made.
        setState(STATE_PLAY, 1.1, true);
        break;
    }
    case STATE_PLAY:
        // levelManager holds one screen at a time; overwriting it would lose the earlier one, so
        // endLevel must have cleared it.
        if (levelManager)
            qelFatalAssert(__func__, "ContextValley", __LINE__, "Assertion failed.", "levelManager==NULL");
        levelManager = createLevelScreen(currentPlayer().currentLevel);
        global->push(levelManager);
        // onActivate reacts in this state alone; without it the map would never record the run
        // after the level closes.
        setState(STATE_WAIT, 0.0, true);
        break;
    case STATE_WAIT: break;
    case STATE_ENDED: endLevel(); break;
    case STATE_UNLOCK: unlockNext(); break;
    default: break;
    }
}

void ContextValley::enterBrowse() {
    // A press made while the map was busy does not start a level now.
    buttonPlay->wasPressed();
    PlayerProfile& player = currentPlayer();
    // The cursor never rests on a level that cannot be played.
    if (!isLevelAvailable(player.currentLevel)) {
        // The stored level may be outside the valid range, so it is clamped before the walk down.
        // The walk stops at 0 even if level 0 is not available itself.
        int level = std::clamp(player.currentLevel, 0, LAST_LEVEL);
        while (level > 0 && !isLevelAvailable(level))
            --level;
        player.currentLevel = level;
    }
    scrollToLevel(player.currentLevel);
    float lastUnlocked = 0.0f;
    // The markers are in path order, so the last available one decides how far the line reaches,
    // across any gap before it. With none available the length is 0.
    for (ValleyMarker* marker : markerList)
        if (isLevelAvailable(marker->levelNumber))
            lastUnlocked = marker->pathLength;
    lineLength.setTarget(lastUnlocked, 0.0f);
}

// Everything needed from the level screen, its statistics and its result, has to be read before
// the screen is deleted. The cursor has not moved since the start, so currentLevel is the level
// that was played.
void ContextValley::endLevel() {
    if (!levelManager)
        qelFatalAssert(__func__, "ContextValley", __LINE__, "Assertion failed.", "levelManager!=NULL");
    PlayerProfile& player = currentPlayer();
    const int cur = player.currentLevel;
    LevelStats& record = player.levels[cur];

    // Every run counts, whatever its end.
    countRun(record);

    const int32_t result = levelManager->getResult();
    if (result == ROLE_RESTART) {
        // Deleted first because the play state insists on an empty levelManager. The same level is
        // then made again without passing through browsing, and the run given up has already been
        // counted as an attempt.
        delete levelManager;
        levelManager = nullptr;
        setState(STATE_PLAY, 0.0, true);
        return;
    }

    bUnlockPending = false;
    if (result == ROLE_LEVELFINISHED) {
        completeLevel(player);
        // Tested after every finished level, not just the last one, since the missing marks may
        // have been earned by replaying an earlier level.
        if (player.levels[LAST_LEVEL].bCompleted && player.total.totalScore == LevelStats::MAX_TOTAL)
            pushDialog(Language::HINTALLCOMPLETETITLE, Language::HINTALLCOMPLETE);
        if (cur < LAST_LEVEL && !player.levels[cur + 1].bUnlocked) {
            if (levelFileFound[cur + 1]) {
                // The view and the dashed line travel to the next marker while that level is still
                // locked; the unlock follows 3 seconds later in unlockNext.
                scrollToLevel(cur + 1);
                lineLength.setTarget(markerList[cur + 1]->pathLength, 0.0f);
                bUnlockPending = true;
            } else {
                // Recorded for when the file is there; until then nothing shows or selects it.
                player.levels[cur + 1].bUnlocked = 1;
            }
        }
    }

    delete levelManager;
    levelManager = nullptr;

    if (qel->audio)
        if (SoundStream* music = findResourceIfAny<SoundStream>("musicMenu"))
            qel->audio->setMusic(music);

    // Without an unlock on its way, browsing resumes at once, also after a level that was lost or
    // left.
    setState(bUnlockPending ? STATE_UNLOCK : STATE_BROWSE, bUnlockPending ? 3.0 : 0.0, true);
}

void ContextValley::unlockNext() {
    PlayerProfile& player = currentPlayer();
    const int next = player.currentLevel + 1;
    // Cleared before currentLevel moves on: if it stayed set, the destructor would unlock the
    // level after the new one too. next cannot pass LAST_LEVEL, because endLevel sets the flag
    // only below it.
    bUnlockPending = false;
    player.levels[next].bUnlocked = 1;
    player.currentLevel = next;
    findResource<Sound>("saveProgress")->playRandomPitch();

    const bool help = global->hst.bTutorial != 0;
    // The cases are numbers of the level just unlocked, counted from 0. Case 4 thus follows the
    // completion of level 3, which also brings up the recipe button, and 8, 16 and 24 are the
    // first levels of a new season. The season dialogs appear even with the tutorial turned off.
    switch (next) {
    case 2:
        if (help)
            pushDialog(Language::HINTVALLEYPERCENTAGESTITLE, Language::HINTVALLEYPERCENTAGES);
        break;
    case 3:
        if (help)
            pushDialog(Language::HINTVALLEYBONUSTITLE, Language::HINTVALLEYBONUS);
        break;
    case 4:
        if (help)
            pushDialog(Language::HINTVALLEYRECIPETITLE, Language::HINTVALLEYRECIPE);
        break;
    case 5:
        if (help)
            pushDialog(Language::HINTVALLEYBESTTITLE, Language::HINTVALLEYBEST);
        break;
    case 6:
        if (help)
            pushDialog(Language::HINTPARTIMETITLE, Language::HINTPARTIME);
        break;
    case 8: pushDialog(Language::HINTVALLEYSEASONTITLE, Language::HINTVALLEYSEASON1); break;
    case 16: pushDialog(Language::HINTVALLEYSEASONTITLE, Language::HINTVALLEYSEASON2); break;
    case 24: pushDialog(Language::HINTVALLEYSEASONTITLE, Language::HINTVALLEYSEASON3); break;
    case LAST_LEVEL: global->push(new ContextWin()); break;
    default: break;
    }
    setState(STATE_BROWSE, 0.0, true);
}

void ContextValley::pushDialog(int titleId, int textId) {
    ContextDialog* dialog = new ContextDialog();
    dialog->title = qelText(static_cast<Language::StringsEnum>(titleId));
    dialog->message = qelText(static_cast<Language::StringsEnum>(textId));
    dialog->setup();
    global->push(dialog);
}
