#include "engine/Qel.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

#include "audio/Mixer.h"
#include "audio/QelAudio.h"
#include "engine/BuildSettings.h"
#include "engine/Config.h"
#include "engine/DateTime.h"
#include "engine/ErrorManager.h"
#include "engine/FileManager.h"
#include "engine/FileRefusal.h"
#include "engine/KeyboardHidden.h"
#include "engine/Log.h"
#include "engine/Logger.h"
#include "engine/MemoryIniFile.h"
#include "engine/Platform.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "engine/TimeKeeper.h"
#include "engine/UColor.h"
#include "language/Language.h"
#include "net/NetHost.h"
#include "net/QelNetwork.h"
#include "net/TransportTexts.h"
#include "object/BasicLinkEmbedded.h"
#include "object/LiveChildren.h"
#include "object/QelBase.h"
#include "scene/Context.h"
#include "scene/EventManager.h"
#include "object/RuntimeClass.h"
#include "qel/Console.h"
#include "qel/QelClasses.h"
#include "render/FontGDI.h"
#include "render/QelGraphics.h"
#include "scene/Context.h"
#include "scene/EventManager.h"

namespace {
// Time stamps of the frame phases, kept between frames for the debug overlay.
struct FrameTimes {
    double tickStart = 0, workStart = 0, afterTick = 0, afterConsole = 0, afterRender = 0, endOfOverlay = 0,
           afterPresent = 0, afterWait = 0, overlayDuration = 0;
} times;

const char* const SECTION = "Qel";

double gameTime() { return qel && qel->timeKeeper ? qel->timeKeeper->getTime() : 0.0; }

double guardedRate(double seconds) { return 1.0 / (seconds < 0.00001 ? 0.00001 : seconds); }

// The network library's texts by id name in the current language; the empty text before a
// language is chosen, or for an id name the table does not know, leaves the transport its
// English text where it has one.
// The transport's texts from the engine's language table.
struct LanguageTexts : TransportTexts {
    UString text(const char* textId) override {
        if (!qel || !qel->language || !qel->language->findText(0))
            return UString();
        return UString(qel->language->getTextByString(textId, false));
    }
} languageTexts;

template <class T>
void deleteMember(T*& member) {
    delete member;
    member = nullptr;
}

// The shutdown ladder: each step logs its label, then takes its part down. The order is the
// reverse of the dependencies: what others still use at shutdown goes last. A new engine
// subsystem adds its step here, in its place.
struct ShutdownStep {
    const char* label;
    const char* part;
    void (*run)(Qel& engine);
};

const ShutdownStep shutdownSteps[] = {
    {"1...", "language table",
     [](Qel& e) {
         TransportTexts::set(nullptr);
         deleteMember(e.language);
     }},
    {"2...", "network", [](Qel& e) { deleteMember(e.network); }},
    {"3...", "console", [](Qel& e) { deleteMember(e.console); }},
    {"4...", "debug font", [](Qel& e) { deleteMember(e.debugFont); }},
    {"5...", "audio", [](Qel& e) { deleteMember(e.audio); }},
    {"6...", "graphics device", [](Qel& e) { deleteMember(e.graphics); }},
    {"7...", "input", [](Qel& e) { deleteMember(e.input); }},
    {"8...", "event manager", [](Qel& e) { deleteMember(e.eventManager); }},
    // The resource manager's tables only; it owns no resource.
    {"9...", "resource manager", [](Qel& e) { deleteMember(e.resourceManager); }},
    {"10...", "engine configuration",
     [](Qel& e) {
         if (!e.config)
             return;
         e.config->setInt(SECTION, "defaultLanguage", e.defaultLanguage);
         // A refused file that could not be moved aside is not written over.
         if (e.configRefusal.bInPlace)
             qelLog("~Qel", "WARNING: Not saving '%s': the file refused at the start is still there.",
                    e.config->getPath().c_str());
         else
             e.config->save();
         deleteMember(e.config);
     }},
    {"11...", "file manager", [](Qel& e) { deleteMember(e.fileManager); }},
    {"12...", "time keeper", [](Qel& e) { deleteMember(e.timeKeeper); }},
    {"13...", "error manager", [](Qel& e) { deleteMember(e.errorManager); }},
    {"14...", "SDL", [](Qel&) { SDL_Quit(); }},
};
} // namespace

Qel::Qel() : Qel(GRAPHICS_OPENGL) {}

Qel::Qel(GraphicsDeviceKind device) {
    // 1. Members start cleared (see the header); the mode is MODE_OK and the window has focus.
    // 2. Publish the engine first, so that every constructor below can reach it.
    qel = this;
    // The classes of the hub and the libraries below it join the class registry; the
    // application adds its own and sorts it on the first frame (Global::initPreLoader).
    registerEngineClasses();
    // 3.
    srand(getTickCount());
    // 4. From here on every step can log.
    logger = new Logger();
    // 5.
    logger->log("%s", "Qel engine: the game's runtime, object model and renderer.");
    logger->log("Version: QelXX build %s %s", __DATE__, __TIME__);
    const SDL_version* linked = SDL_Linked_Version();
    logger->log("Using SDL linked version: %d.%d.%d", linked->major, linked->minor, linked->patch);
    SDL_version compiled;
    SDL_VERSION(&compiled);
    logger->log("Using SDL compiled version: %d.%d.%d", compiled.major, compiled.minor, compiled.patch);
    logger->log("%s", "Starting SDL...");
    // 6. The window class name for X11.
    setenv("SDL_VIDEO_X11_WMCLASS", "wren", 1);
    // 7. The error manager does not exist yet; the fatal path copes without it. The null
    //    graphics device needs no video: SDL starts without it, so no display is opened.
    if (device == GRAPHICS_NULL) {
        if (SDL_Init(0) != 0)
            qelFatalAssert(__func__, __FILE__, __LINE__, SDL_GetError(), "SDL_Init(0)==0");
    } else {
        UString videoFailure = startVideo();
        if (!videoFailure.empty())
            qelFatalAssert(__func__, __FILE__, __LINE__, videoFailure.c_str(), "SDL_Init(SDL_INIT_VIDEO)==0");
    }
    logger->log("%s", "Ok.");

    // 8.
    errorManager = new ErrorManager();
    timeKeeper = new TimeKeeper();
    fileManager = new FileManager();

    // 9. The engine configuration, read from disk (a missing file is an empty configuration).
    //    One that is there but cannot be read moves aside like a damaged player file, so that
    //    the defaults saved at shutdown do not take its place unseen.
    fileManager->bForceDisk = true;
    config = new MemoryIniFile(Config::getCFGfile());
    fileManager->bForceDisk = false;
    if (!config->getReadRefusal().empty()) {
        UString folder = getUserDataPath(true);
        if (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        configRefusal = refuseFile("Qel", folder, Config::getCFGname(), config->getReadRefusal());
    }

    // 10. The engine's own keys.
    UString warning = "Do NOT modify this file unless you are explicitly instructed to do so!";
    config->configString(SECTION, "warning", warning);
    config->configInt(SECTION, "debugLevel", debugLevel, 0, INT32_MAX);
    int32_t debugCode = 1;
    config->configInt(SECTION, "debugCode", debugCode, 0, 99999);
    bDebugLock = debugCode != debugUnlockValue();
    if (bDebugLock)
        debugLevel = 0;
    double frameRate = 0.015;
    config->configDouble(SECTION, "frameRate", frameRate, 0.0, FrameLimiter::MAX_PERIOD);
    config->configDouble(SECTION, "maxFrameDuration", maxFrameDuration, 0.001, 1.0);
    config->configInt(SECTION, "defaultLanguage", defaultLanguage, -1, 99);
    config->configBool(SECTION, "bTickWhilePaused", bTickWhilePaused);

    // 11. In this order: resource manager, event manager, input, graphics device, then
    //     the mouse (it needs the device's field of view), audio, debug font, console,
    //     network, language table. Each subsystem is created here as it joins.
    resourceManager = new ResourceManager();
    eventManager = new EventManager();
    input = new QelInput();
    graphics = QelGraphics::create(device);
    input->initMouse();
    audio = new QelAudio();
    debugFont = new FontGDI();
    console = new Console();
    network = new QelNetwork(config);
    language = new Language();
    TransportTexts::set(&languageTexts);

    // 12.
    frameLimiter.init(frameRate);
    // 13.
    for (int32_t& h : frameRateHistory)
        h = 0;

    // 14. The static configuration beside the program: every key is required.
    fileManager->bForceDisk = true;
    UString staticPath = Config::getSTATICCFGfile();
    fileManager->verifyFile(staticPath);
    {
        MemoryIniFile staticConfig(staticPath);
        bMultilanguage = staticConfig.getBool("Language", "bMultilanguage");
        singleLanguage = staticConfig.getInt("Language", "singleLanguage", 0, 99, 0);
        bHoliday = staticConfig.getBool("Edition", "bHoliday");
        ditherDepth = staticConfig.getInt("Graphics", "ditherDepth", 0, 32, 0);
        hardwareMouseScaling = staticConfig.getDouble("Input", "hardwareMouseScaling", 0.01, 100.0, 1.0);
        fileManager->bForceDisk = false;
        // 15.
        qelLog("Qel", "Started.");
    }
}

Qel::Qel(Bare) { qel = this; }

Qel::~Qel() {
    qelLog("~Qel", "Initiating shutdown...");
    bClosing = true;
    if (frameCounter > 0)
        qelLog("~Qel", "Rendered %d frames, avg=%.1lfms.", frameCounter, static_cast<double>(getAverageFrameTime()));

    for (const ShutdownStep& step : shutdownSteps) {
        qelLog("~Qel", "%s", step.label);
        step.run(*this);
    }

    if (!bDebugLock) {
        qelLog("~Qel", "Objects still allocated (memory leaks?):");
        for (BasicLink* node : liveChildren<BasicLink>(&QelBase::globalObjects()))
            qelLog("~Qel", "%s", QelBase::ownerOf(node)->getRuntimeClass()->name.c_str());
    }
    qelLog("~Qel", "Done. Clean exit.");
    delete logger;
    logger = nullptr;
    if (qel == this)
        qel = nullptr;
}

double Qel::getFrameTime() const { return frameLimiter.lastFrameTime; }

float Qel::getAverageFrameTime() const {
    return frameCounter > 0 ? static_cast<float>(1000.0 * workTimeSum / frameCounter) : 0.0f;
}

void Qel::frame(Context* root) {
    FrameKind kind = serveMode();
    if (kind == FRAME_SKIPPED)
        return;
    bool running = kind == FRAME_RUNNING;
    for (int32_t& s : stats)
        s = 0;
    if (running)
        tickFrame(root);
    drawScreens(root);
    if (running) {
        times.afterRender = gameTime();
        takeRequestedScreenshot();
        if (console)
            console->render();
        measureFrame();
        drawDebugOverlay();
        double now = gameTime();
        times.overlayDuration = now - times.afterRender;
        times.endOfOverlay = now;
    }
    presentAndWait(running);
    serveRestartRequest();
}

// Follows the window's focus and the presentation's state. A frame that changes the mode does
// nothing else; an unfocused frame without bTickWhilePaused draws and presents but runs nothing.
Qel::FrameKind Qel::serveMode() {
    switch (qelMode) {
    case MODE_INACTIVE:
        if (bHasFocus) {
            changeQELmode(MODE_OK);
            return FRAME_SKIPPED;
        }
        if (!bTickWhilePaused) {
            timeKeeper->sleep(500);
            return FRAME_NOT_RUNNING;
        }
        return FRAME_RUNNING;
    case MODE_OK:
        if (!bHasFocus) {
            changeQELmode(MODE_INACTIVE);
            return FRAME_SKIPPED;
        }
        return FRAME_RUNNING;
    default:
        if (graphics && !graphics->restorePresentation()) {
            qelLog("frame", "restorePresentation() failed. Aborting...");
            timeKeeper->sleep(500);
            return FRAME_SKIPPED;
        }
        if (graphics)
            graphics->setGlobalRenderState();
        changeQELmode(MODE_INACTIVE);
        return FRAME_SKIPPED;
    }
}

// Counts the frame, reads input, lets audio drop finished channels, ticks the screens and the
// console and routes this frame's input to the objects under the root.
void Qel::tickFrame(Context* root) {
    ++frameCounter;
    if (input)
        input->update(getFrameDelta());
    if (audio)
        audio->update();
    times.tickStart = times.workStart = gameTime();
    if (lastFrameTime == 0.0)
        lastFrameTime = times.workStart;
    if (root) {
        // What is typed into the open console, and its own key, are the console's alone: the
        // screens and the objects under the mouse see no keyboard key this frame (mouse and
        // joystick stay).
        KeyboardHidden hidden(console && console->ownsKeyboard(input) ? input : nullptr);
        root->doTick(0.0, 0.0);
        if (eventManager)
            eventManager->update(root);
    }
    times.afterTick = gameTime();
    if (console)
        console->tick(0.0, 0.0);
    times.afterConsole = gameTime();
}

// The red clear while the debug lock is off, then the root's drawing (there is nothing to draw
// on without the graphics device).
void Qel::drawScreens(Context* root) {
    if (!bDebugLock && graphics)
        graphics->clear(UColor(255, 0, 0, 255));
    if (root && graphics)
        root->doRender();
}

// The screenshot key, whatever the debug lock; held down it takes one picture.
void Qel::takeRequestedScreenshot() {
    if (!input || !graphics || !input->keys[key::DIK_F9] || input->oldKeys[key::DIK_F9])
        return;
    UString name = formatString("%s%s %s %.3lf.%s", getUserDataPath(true).c_str(), Config::getEditionName(),
                                makeDateTimeStamp(DateTime()).c_str(), gameTime(), "jpg");
    graphics->saveScreenshot(name);
}

// The frame's work and period, the two frame rates and the rate history.
void Qel::measureFrame() {
    double work = times.afterRender - times.workStart;
    double period = times.afterRender - lastFrameTime;
    lastFrameTime = times.afterRender;
    workTimeSum += work;
    forcedFrameRate = guardedRate(period);
    workFrameRate = guardedRate(work);
    frameRateHistory[frameCounter % 512] = static_cast<int32_t>(workFrameRate);
}

void Qel::drawDebugOverlay() {
    if (debugFont && (debugLevel & 1))
        debugFont->print(0, 0, "frame: fps=%.1lf(forced=%.1lf), avg=%.1lfms, accuracy=%.1lfms, audio=%.2lf%%",
                         workFrameRate, forcedFrameRate, 1000.0 * workTimeSum / frameCounter,
                         1000.0 * frameLimiter.accuracy, 0.0);
    if (!debugFont || !(debugLevel & 2))
        return;
    auto ms = [](double seconds) { return static_cast<int>(1000.0 * seconds); };
    debugFont->print(0, 10, "global clock: %.3lf , delta %.3lf", getFrameTime(), getFrameDelta());
    // The last four figures are the previous frame's: they are measured after this drawing.
    debugFont->print(0, 20,
                     "tick(%2dms), console(%2dms), render(%2dms), hud(%2dms), present(%2dms), "
                     "timerwait(%2dms), misc(%2dms)",
                     ms(times.afterTick - times.workStart), ms(times.afterConsole - times.afterTick),
                     ms(times.afterRender - times.afterConsole), ms(times.overlayDuration),
                     ms(times.afterPresent - times.endOfOverlay), ms(times.afterWait - times.afterPresent),
                     ms(times.tickStart - times.afterWait));
    Mixer* mixer = QelAudio::getMixer();
    debugFont->print(0, 30,
                     "%d/%d renderables, %d vertices, %d vbuffer writes, %d update visuals, %d invXforms, "
                     "%d collisions, %d audio channels",
                     stats[STAT_RENDERABLES_DRAWN], stats[STAT_RENDERABLES_CONSIDERED], stats[STAT_VERTICES],
                     stats[STAT_VBUFFER_WRITES], stats[STAT_VISUAL_UPDATES], stats[STAT_INVERSE_TRANSFORMS],
                     stats[STAT_COLLISIONS], mixer ? mixer->getChannelCount() : 0);
    debugFont->print(0, 40, "%d textures used (%dKpixels) ", stats[STAT_TEXTURES_USED],
                     stats[STAT_TEXTURE_PIXELS] / 1024);
    V3 mouse = input ? input->mousePos : V3();
    debugFont->print(0, 50, "mouse: %lf,%lf,%lf", (double)mouse.x, (double)mouse.y, (double)mouse.z);
}

// Always presents; a running frame then waits out the rest of the frame period.
void Qel::presentAndWait(bool running) {
    if (graphics)
        graphics->present();
    if (!running)
        return;
    times.afterPresent = gameTime();
    frameLimiter.wait();
    times.afterWait = gameTime();
}

// A restart of the presentation waits for the running mode, so a request made while inactive
// (bTickWhilePaused with no focus) is served once the focus is back.
void Qel::serveRestartRequest() {
    if (bRestartPresentation && qelMode == MODE_OK) {
        changeQELmode(MODE_RESTORE_PRESENTATION);
        bRestartPresentation = false;
    }
}

void Qel::changeQELmode(int target) {
    qelLog("changeQELmode", "Change request from %d to %d (t=%.3lf).", qelMode, target, gameTime());
    if (bClosing) {
        qelLog("changeQELmode", "Shutdown in progress -- ignoring.");
        return;
    }
    while (qelMode != target) {
        int oldMode = qelMode;
        int newMode = target < oldMode ? oldMode - 1 : oldMode + 1;
        qelMode = newMode;
        qelLog("changeQELmode", "Changing mode from %d to %d.", oldMode, newMode);
        if (audio)
            audio->onQELmodeChange(oldMode, newMode);
        // The time keeper lives below the object library and is told directly, with the
        // members of the global object list.
        BasicLink& objects = QelBase::globalObjects();
        int count = objects.count() + (timeKeeper ? 1 : 0);
        qelLog("changeQELmode", "Notifying %d objects.", count);
        if (timeKeeper)
            timeKeeper->onQELmodeChange(oldMode, newMode);
        // Every live object of the global object list. An object may delete others while it
        // is told (a font drops its cache), so the walk keeps its place with a marker node
        // that stays in the list: deleted objects leave the list and are never reached.
        BasicLinkEmbedded marker(nullptr);
        for (BasicLink* node = objects.firstChild; node;) {
            objects.insertAfter(&marker, node);
            QelBase* object = QelBase::ownerOf(node);
            if (!node->pendingDelete && !node->inactive && !object->pendingDelete && !object->inactive)
                object->onQELmodeChange(oldMode, newMode);
            node = marker.next;
            objects.remove(&marker);
        }
    }
    qelLog("changeQELmode", "Mode change complete.");
}

void Qel::sdlOnEvent(const SDL_Event& event) {
    if (event.type == SDL_ACTIVEEVENT) {
        UString state;
        if (event.active.state & SDL_APPMOUSEFOCUS)
            state += "SDL_APPMOUSEFOCUS ";
        if (event.active.state & SDL_APPINPUTFOCUS)
            state += "SDL_APPINPUTFOCUS ";
        if (event.active.state & SDL_APPACTIVE)
            state += "SDL_APPACTIVE ";
        qelLog("sdlOnEvent", "SDL_ACTIVEEVENT: gain=%d, state=%s", event.active.gain, state.c_str());
    }
    if (input)
        input->handleEvent(event);
}
