/*
 * Sets up a game engine without window or sound and plays levels on it one frame at a time.
 * RoutePlayer::open builds the Engine and loads the listed resources, and has to succeed before
 * play, which uses the engine and the global application without checking them. For each level,
 * play builds a fresh screen, asks the Hands for the controls, writes them into the engine's key
 * table, runs one frame and calls the watcher. The key table, clock and profile live on between
 * plays, while the screen and its level end with the call.
 */
#include "RoutePlayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/Global.h"
#include "app/HSTdata.h"
#include "app/LoadListKinds.h"
#include "audio/Sound.h"
#include "engine/Clock.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "game/MyGlobal.h"
#include "game/pig/Sweet.h"
#include "game/screens/ContextLevelManager.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "language/Language.h"
#include "net/NetRole.h"
#include "net/QelNetwork.h"
#include "object/BasicLink.h"
#include "object/Resources.h"
#include "object/RuntimeClassManager.h"
#include "qel/Console.h"
#include "qel/QelClasses.h"
#include "render/FontQuad.h"
#include "render/NullGraphics.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "scene/EventManager.h"

namespace playroute {

namespace {

// What the tool takes of the game's load list: every picture, sound and font the loader loads.
struct Listed {
    LoadKind kind;
    LoadWhen when;
    const char* name;
    const char* file;
    int flags;
    bool registerFrames;
    int origin;
};

// Fonts get an empty file name and origin -1, which open reads as "leave the origin alone".
const Listed LOAD_LIST[] = {
#define U3_LOAD_ITEM(kind, when, name, file, flags, frames, registerFrames, origin, ...)                               \
    {kind, when, name, file, flags, registerFrames, origin},
#define U3_LOAD_FONT(when, name, ...) {LOAD_FONT, when, name, "", 0, false, -1},
#include "app/LoadList.inc"
#undef U3_LOAD_ITEM
#undef U3_LOAD_FONT
};

// The process's clock while levels play: it moves only by the frames played, so that nothing
// that reads the time depends on how fast the machine is.
class FrameClock : public Clock {
public:
    FrameClock() { Clock::install(this); }
    ~FrameClock() override { Clock::install(nullptr); }
    // The sum is rounded, not each step, so rounding errors do not pile up: three steps of 1/60 s
    // give 1050, where steps rounded to 17 ms would give 1051.
    uint32_t now() const override { return static_cast<uint32_t>(std::llround(seconds * 1000.0)) + 1000u; }
    // Nothing waits here: sleeping only moves the played time on.
    void sleep(uint32_t milliseconds) override { seconds += milliseconds / 1000.0; }
    void advance(double step) { seconds += step; }

private:
    double seconds = 0.0;
};

// The engine key of the control's primary binding in the player's settings.
int keyOf(levelgen::Control control) {
    int c = HSTblock::CONTROL_LEFT;
    switch (control) {
    case levelgen::Control::Left: c = HSTblock::CONTROL_LEFT; break;
    case levelgen::Control::Right: c = HSTblock::CONTROL_RIGHT; break;
    case levelgen::Control::Jump: c = HSTblock::CONTROL_UP; break;
    case levelgen::Control::Carry: c = HSTblock::CONTROL_DOWN; break;
    case levelgen::Control::Use: c = HSTblock::CONTROL_FIRE; break;
    }
    // Each control has two neighbouring entries in keys, so control number 3 reads entry 6.
    return global->hst.keys[2 * c];
}

} // namespace

// The Qel object is given plain pointers to the resource, event and file managers, which are
// members here and outlive the destructor's body.
struct RoutePlayer::Engine {
    std::filesystem::path userFolder;
    FrameClock clock;
    Qel* qel = nullptr;
    ResourceManager resources;
    EventManager events;
    FileManager files;
    std::unique_ptr<MyGlobal> application;
    // Keeps the loaded textures, sounds and fonts alive, as the resource manager is handed only
    // raw pointers to them.
    std::vector<std::unique_ptr<QelBase>> owned;

    // The order matters: the resources and the application go while the Qel object still exists,
    // and the three managers are detached before it is deleted because they belong to this struct.
    ~Engine() {
        NetRole::setCurrent(nullptr);
        owned.clear();
        if (global == application.get())
            global = nullptr;
        application.reset();
        if (qel) {
            qel->eventManager = nullptr;
            qel->resourceManager = nullptr;
            qel->fileManager = nullptr;
            delete qel;
        }
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        if (!userFolder.empty())
            std::filesystem::remove_all(userFolder, ignored);
    }
};

// Defined here and not in the header because unique_ptr can delete Engine only where the type is
// complete.
RoutePlayer::RoutePlayer() = default;
RoutePlayer::~RoutePlayer() = default;

bool RoutePlayer::open(const std::string& gameFolder, std::string& error) {
    const std::filesystem::path folder(gameFolder);
    for (const char* name : {"BramboXmasdemo.dat", "BramboXmasdemo.dat.levels"})
        if (!std::filesystem::is_regular_file(folder / name)) {
            error = (folder / name).string() + " does not exist";
            return false;
        }
    engine = std::make_unique<Engine>();
    Engine& e = *engine;

    // A new player's settings and profile, in a folder of the tool's own: the player's real
    // files are neither read (their key bindings would change what a route presses) nor written.
    char pattern[] = "/tmp/u3_playroute.XXXXXX";
    // mkdtemp writes the name it chose over the X's, so pattern has to be a writable array and
    // holds the real path from here on.
    if (!mkdtemp(pattern)) {
        error = "no temporary folder for the player's files";
        return false;
    }
    e.userFolder = pattern;
    // Set before the Qel and MyGlobal objects are made; the 1 replaces a value inherited from the
    // shell.
    setenv("U3_APP_DATA_PATH", pattern, 1);

    e.qel = new Qel(Qel::Bare{});
    registerEngineClasses();
    // This temporary only registers the game's classes. The sort comes after both registrations so
    // that it covers engine and game classes alike.
    MyGlobal().registerClasses();
    RuntimeClassManager::getInstance()->sortClasses();
    e.qel->graphics = new NullGraphics();
    e.qel->input = new QelInput();
    e.qel->console = new Console();
    e.qel->resourceManager = &e.resources;
    e.qel->eventManager = &e.events;
    e.qel->network = new QelNetwork();
    e.qel->language = new Language();
    e.qel->language->setCurrentLanguage(0);
    e.qel->frameLimiter.previousFrameTime = 0.0;
    e.qel->frameLimiter.lastFrameTime = levelgen::FRAME_STEP;
    e.qel->fileManager = &e.files;
    e.files.useWad((folder / "BramboXmasdemo.dat").string().c_str());

    e.application = std::make_unique<MyGlobal>();
    global = e.application.get();
    // Music needs a sound device; the rest of the settings are a new player's defaults.
    global->hst.bInGameMusic = 0;
    if (global->profileData.addProfile("Route") < 0) {
        error = "no player profile";
        return false;
    }

    const std::string mainArchive = (folder / "BramboXmasdemo.dat").string();
    const std::string levelsArchive = (folder / "BramboXmasdemo.dat.levels").string();
    // The order of the list counts, since an archive entry changes where the entries after it are
    // read from.
    for (const Listed& item : LOAD_LIST) {
        if (item.when != WHEN_ALWAYS)
            continue;
        const UString name(item.name);
        // The files that follow an archive switch are read from that archive.
        if (item.kind == LOAD_ARCHIVE)
            e.files.useWad(UString(item.name) == "levels" ? levelsArchive.c_str() : mainArchive.c_str());
        if (item.kind == LOAD_TEXTURE) {
            auto texture = std::make_unique<Texture>(UString(item.file), item.flags);
            // A texture with three skins is found as "name:0", "name:1" and "name:2" besides its
            // plain name.
            if (item.registerFrames)
                for (size_t i = 0; i < texture->skins.size(); ++i)
                    e.resources.addResource(formatString("%s:%d", item.name, static_cast<int>(i)), texture->skins[i]);
            if (item.origin >= 0)
                texture->skins[0]->setOrigin(item.origin);
            // Registered before the move, which leaves texture null.
            e.resources.addResource(name, texture.get());
            e.owned.push_back(std::move(texture));
        } else if (item.kind == LOAD_SOUND || item.kind == LOAD_MUSIC) {
            // Without a sound device a sound reads nothing: only its name is looked up.
            auto sound = std::make_unique<Sound>(name, false, 1);
            e.resources.addResource(name, sound.get());
            e.owned.push_back(std::move(sound));
        } else if (item.kind == LOAD_FONT) {
            auto font = std::make_unique<FontQuad>();
            e.resources.addResource(name, font.get());
            e.owned.push_back(std::move(font));
        }
    }
    global->fontTiny = findResource<FontQuad>("fontTiny");
    global->fontSmall = findResource<FontQuad>("fontSmall");
    global->fontSmallOutline = findResource<FontQuad>("fontSmallOutline");
    global->fontMedium = findResource<FontQuad>("fontMedium");
    global->fontMediumOutline = findResource<FontQuad>("fontMediumOutline");
    global->fontLarge = findResource<FontQuad>("fontLarge");
    // Leaves the levels archive selected for play, whichever archive the list chose last.
    e.files.useWad(levelsArchive.c_str());
    return true;
}

// A press includes its first frame and excludes its last: from 10 until 12 holds frames 10 and 11.
// Overlapping presses are merged, so the order of the route does not matter here.
unsigned RouteHands::controls(int frame, GameController&) {
    unsigned held = 0;
    for (const levelgen::Press& press : route)
        if (press.from <= frame && frame < press.until)
            held |= 1u << static_cast<unsigned>(press.control);
    return held;
}

RouteResult RoutePlayer::play(int levelNumber, Hands& hands, double frameStep,
                              const std::function<void(int frame, GameController& level)>& watcher) {
    Engine& e = *engine;
    QelInput& input = *e.qel->input;
    ProfileData& profiles = global->profileData;
    profiles.profiles[profiles.currentProfile].currentLevel = levelNumber;
    RouteResult result;
    ContextLevelManager screen(levelNumber, SEED);
    GameController* level = static_cast<MyRootObject*>(screen.server->root)->gameController;
    // Four levels share a letter: number 6 gives "b3" and number 31 gives "h9".
    result.level = {static_cast<char>('a' + levelNumber / 4), "1239"[levelNumber % 4]};
    result.parTime = level->parTime;
    result.applesNeeded = level->applesNeeded;

    const auto frame = [&] {
        e.qel->frameCounter++;
        // Every screen takes its frame's length from the frame limiter.
        e.qel->frameLimiter.previousFrameTime = 0.0;
        e.qel->frameLimiter.lastFrameTime = frameStep;
        // The clock moves before the tick, so code run by the tick reads the time at the frame's
        // end.
        e.clock.advance(frameStep);
        screen.tick(0.0, frameStep);
        // Done after the tick: the next frame can then tell a key that has just gone down from one
        // that was already held.
        std::copy(std::begin(input.keys), std::end(input.keys), std::begin(input.oldKeys));
    };
    // The intro, the title and "GO!": no key is down.
    for (int i = 0; i < static_cast<int>(30.0 / frameStep) && level->state < GameController::STATE_PLAYING &&
                    !screen.bCloseRequested;
         ++i)
        frame();

    // Limits in seconds become counts of frames, so they last equally long in game time at any
    // rate: 15 s is about 750 frames at 50 a second.
    const int grace = static_cast<int>(GRACE / frameStep);
    const levelgen::Control controls[] = {levelgen::Control::Left, levelgen::Control::Right, levelgen::Control::Jump,
                                          levelgen::Control::Carry, levelgen::Control::Use};
    int idle = 0;
    // Ends play even when the hands never report that they have finished.
    const int longest = static_cast<int>(LONGEST_PLAY / frameStep);
    while (idle < grace && result.frames < longest && level->state < GameController::STATE_RESULT &&
           !screen.bCloseRequested) {
        // result.frames is both the count of frames done and the number of the next one, starting
        // at 0 with the first frame of play.
        const unsigned held = hands.controls(result.frames, *level);
        for (levelgen::Control control : controls) {
            // A binding outside the key table is skipped, so it cannot write past input.keys.
            const int key = keyOf(control);
            if (key > 0 && key < key::KEY_COUNT)
                input.keys[key] = held & (1u << static_cast<unsigned>(control)) ? 1 : 0;
        }
        // Frames after the hands' end still run, giving the level time to finish from what was
        // already set going.
        if (hands.finished(result.frames))
            ++idle;
        frame();
        if (watcher)
            watcher(result.frames, *level);
        // Counted after the watcher, which therefore gets the same number as the hands did.
        ++result.frames;
    }
    // Play can stop with a key still down; without this it would be held through the next level's
    // intro.
    std::fill(std::begin(input.keys), std::end(input.keys), 0);
    std::fill(std::begin(input.oldKeys), std::end(input.oldKeys), 0);

    const LevelStats& stats = level->levelStats;
    // A bonus level also reaches the result state when its time runs out, so there some time must
    // be left. Play cut off by a limit stays below that state and counts as not won.
    result.won = level->state >= GameController::STATE_RESULT && !(level->bBonusLevel && level->timeLeft <= 0.0f);
    result.time = stats.time;
    result.applesGot = stats.applesGot;
    result.applesNeeded = stats.applesTotal;
    result.sweetsGot = stats.sweetsGot;
    result.sweetsTotal = stats.sweetsTotal;
    result.secretsFound = stats.secretsFound;
    result.secretsTotal = stats.secretsTotal;
    result.livesLost = stats.livesLost;
    // Sweets marked for deletion can still be linked in the list and are not counted as left.
    for (BasicLink* node = level->sweetList->firstChild; node; node = node->next) {
        const QelBase* sweet = static_cast<QelBase*>(node);
        if (!sweet->pendingDelete)
            result.sweetsLeft.push_back(
                {static_cast<const Sweet*>(sweet)->refPosition.x, static_cast<const Sweet*>(sweet)->refPosition.y});
    }
    // Eight hex digits and the closing zero; short values are padded, so 0x1f becomes "0000001f".
    char hash[9];
    snprintf(hash, sizeof hash, "%08x", screen.server->stateHash());
    result.stateHash = hash;
    // The screen is destroyed on return, so the engine must not keep it as its current context.
    e.qel->currentContext = nullptr;
    return result;
}

} // namespace playroute
