#include "engine/Qel.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

#include "audio/QelAudio.h"
#include "engine/BuildSettings.h"
#include "engine/Config.h"
#include "engine/ErrorManager.h"
#include "engine/FileManager.h"
#include "engine/Log.h"
#include "engine/Logger.h"
#include "engine/MemoryIniFile.h"
#include "engine/Platform.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "engine/TimeKeeper.h"
#include "language/Language.h"
#include "net/NetHost.h"
#include "net/QelNetwork.h"
#include "object/QelBase.h"
#include "scene/Context.h"
#include "scene/EventManager.h"
#include "object/RuntimeClass.h"
#include "qel/Console.h"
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

// The transport's refusal texts in the current language; the empty text (no language chosen
// yet, or an id not listed) leaves the transport its English text.
UString transportText(const char* textId) {
    static const struct {
        const char* name;
        Language::StringsEnum id;
    } texts[] = {{"ERRORSERVERISFULL", Language::ERRORSERVERISFULL},
                 {"ERRORINCOMPATIBLEGAME", Language::ERRORINCOMPATIBLEGAME},
                 {"ERRORMINVERSIONCLIENT", Language::ERRORMINVERSIONCLIENT},
                 {"ERRORMINVERSIONSERVER", Language::ERRORMINVERSIONSERVER}};
    if (!qel || !qel->language)
        return UString();
    for (const auto& t : texts)
        if (strcmp(t.name, textId) == 0) {
            const char* text = qel->language->findText(t.id);
            return UString(text ? text : "");
        }
    return UString();
}
} // namespace

Qel::Qel() {
    // 1. Members start cleared (see the header); the mode is MODE_OK and the window has focus.
    // 2. Publish the engine first, so that every constructor below can reach it.
    qel = this;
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
    // 7. The error manager does not exist yet; the fatal path copes without it.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        qelFatalAssert(__func__, __FILE__, __LINE__, SDL_GetError(), "SDL_Init(SDL_INIT_VIDEO)==0");
    logger->log("%s", "Ok.");

    // 8.
    errorManager = new ErrorManager();
    timeKeeper = new TimeKeeper();
    fileManager = new FileManager();

    // 9. The engine configuration, read from disk (a missing file is an empty configuration).
    fileManager->bForceDisk = true;
    config = new MemoryIniFile(Config::getCFGfile());
    fileManager->bForceDisk = false;

    // 10. The engine's own keys.
    UString warning = "Do NOT modify this file unless you are explicitly instructed to do so!";
    config->configString(SECTION, "warning", warning);
    config->configInt(SECTION, "debugLevel", debugLevel);
    int32_t debugCode = 1;
    config->configInt(SECTION, "debugCode", debugCode);
    bDebugLock = debugCode != debugUnlockValue();
    if (bDebugLock)
        debugLevel = 0;
    double frameRate = 0.015;
    config->configDouble(SECTION, "frameRate", frameRate);
    config->configDouble(SECTION, "maxFrameDuration", maxFrameDuration);
    config->configInt(SECTION, "defaultLanguage", defaultLanguage);
    config->configBool(SECTION, "bTickWhilePaused", bTickWhilePaused);

    // 11. In this order: resource manager, event manager, input, graphics device, then
    //     the mouse (it needs the device's field of view), audio, debug font, console,
    //     network, language table. Each subsystem is created here as it joins.
    resourceManager = new ResourceManager();
    eventManager = new EventManager();
    input = new QelInput();
    input->initMouse();
    audio = new QelAudio();
    console = new Console();
    network = new QelNetwork(config);
    language = new Language();
    NetHost::setTextLookup(transportText);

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
        singleLanguage = staticConfig.getInt("Language", "singleLanguage");
        bHoliday = staticConfig.getBool("Edition", "bHoliday");
        ditherDepth = staticConfig.getInt("Graphics", "ditherDepth");
        hardwareMouseScaling = staticConfig.getDouble("Input", "hardwareMouseScaling");
        fileManager->bForceDisk = false;
        // 15.
        qelLog("Qel", "Started.");
    }
}

Qel::~Qel() {
    qelLog("~Qel", "Initiating shutdown...");
    bClosing = true;
    if (frameCounter > 0)
        qelLog("~Qel", "Rendered %d frames, avg=%.1lfms.", frameCounter, static_cast<double>(getAverageFrameTime()));

    // Each step logs its label, then deletes its subsystem (as the subsystems join).
    qelLog("~Qel", "1...");
    NetHost::setTextLookup(nullptr);
    delete language;
    language = nullptr;
    qelLog("~Qel", "2...");
    delete network;
    network = nullptr;
    qelLog("~Qel", "3...");
    delete console;
    console = nullptr;
    qelLog("~Qel", "4...");   // debug font
    qelLog("~Qel", "5...");
    delete audio;
    audio = nullptr;
    qelLog("~Qel", "6...");   // graphics device
    qelLog("~Qel", "7...");
    delete input;
    input = nullptr;
    qelLog("~Qel", "8...");
    delete eventManager;
    eventManager = nullptr;
    qelLog("~Qel", "9...");   // the resource manager's tables; it owns no resource
    delete resourceManager;
    resourceManager = nullptr;
    qelLog("~Qel", "10...");
    if (config) {
        config->setInt(SECTION, "defaultLanguage", defaultLanguage);
        config->save();
        delete config;
        config = nullptr;
    }
    qelLog("~Qel", "11...");
    delete fileManager;
    fileManager = nullptr;
    qelLog("~Qel", "12...");
    delete timeKeeper;
    timeKeeper = nullptr;
    qelLog("~Qel", "13...");
    delete errorManager;
    errorManager = nullptr;
    qelLog("~Qel", "14...");
    SDL_Quit();

    if (!bDebugLock) {
        qelLog("~Qel", "Objects still allocated (memory leaks?):");
        for (BasicLink* node = QelBase::globalObjects().firstChild; node; node = node->next) {
            if (node->pendingDelete || node->inactive)
                continue;
            qelLog("~Qel", "%s", QelBase::ownerOf(node)->getRuntimeClass()->name.c_str());
        }
    }
    qelLog("~Qel", "Done. Clean exit.");
    delete logger;
    logger = nullptr;
    if (qel == this)
        qel = nullptr;
}

double Qel::getFrameTime() const { return frameLimiter.lastFrameTime; }

double Qel::getFrameDelta() const {
    double delta = frameLimiter.lastFrameTime - frameLimiter.previousFrameTime;
    // A tick counter that wrapped makes the boundaries run backwards: no negative deltas.
    if (delta < 0.0)
        delta = 0.0;
    if (!bDebugLock && input) {
        if (input->keys[key::DIK_F11])
            delta *= 5.0;
        else if (input->keys[key::DIK_F10])
            delta /= 10.0;
    }
    return delta;
}

float Qel::getAverageFrameTime() const {
    return frameCounter > 0 ? static_cast<float>(1000.0 * workTimeSum / frameCounter) : 0.0f;
}

void Qel::frame(Context* root) {
    // Step 1, the mode.
    bool running = true;
    switch (qelMode) {
    case MODE_INACTIVE:
        if (bHasFocus) {
            changeQELmode(MODE_OK);
            return;
        }
        if (!bTickWhilePaused) {
            timeKeeper->sleep(500);
            running = false;
        }
        break;
    case MODE_OK:
        if (!bHasFocus) {
            changeQELmode(MODE_INACTIVE);
            return;
        }
        break;
    default:
        // Restoring the presentation belongs to the graphics device; without one there is
        // nothing to rebuild.
        changeQELmode(MODE_INACTIVE);
        return;
    }

    // Step 2, the work.
    for (int32_t& s : stats)
        s = 0;
    if (running) {
        ++frameCounter;
        if (input)
            input->update(getFrameDelta());
        if (audio)
            audio->update();
        times.tickStart = times.workStart = gameTime();
        if (lastFrameTime == 0.0)
            lastFrameTime = times.workStart;
        if (root) {
            root->doTick(0.0, 0.0);
            if (eventManager)
                eventManager->update(root);
        }
        times.afterTick = gameTime();
        if (console)
            console->tick(0.0, 0.0);
        times.afterConsole = gameTime();
    }
    // Always: the red clear while the debug lock is off, then the root's drawing (there is
    // nothing to draw on without the graphics device).
    if (root && graphics)
        root->doRender();
    if (running) {
        times.afterRender = gameTime();
        // the F9 screenshot
        if (console)
            console->render();
        double work = times.afterRender - times.workStart;
        double period = times.afterRender - lastFrameTime;
        lastFrameTime = times.afterRender;
        workTimeSum += work;
        forcedFrameRate = guardedRate(period);
        workFrameRate = guardedRate(work);
        frameRateHistory[frameCounter % 512] = static_cast<int32_t>(workFrameRate);
        // the debug overlay
        double now = gameTime();
        times.overlayDuration = now - times.afterRender;
        times.endOfOverlay = now;
    }
    // Always: present.
    if (running) {
        times.afterPresent = gameTime();
        frameLimiter.wait();
        times.afterWait = gameTime();
    }

    // Always: a restart of the presentation waits for the running mode, so a request made
    // while inactive (bTickWhilePaused with no focus) is served once the focus is back.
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
        for (BasicLink* node = objects.firstChild; node;) {
            BasicLink* next = node->next;
            if (!node->pendingDelete && !node->inactive)
                QelBase::ownerOf(node)->onQELmodeChange(oldMode, newMode);
            node = next;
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
