#pragma once
// The engine object: one per process, the hub through which every subsystem reaches the
// others. Its data is declared here, low in the build, so that every library can read the
// shared state (frame counter, statistics, debug switches, subsystem pointers); the parts that
// create and drive the subsystems (constructor, destructor, frame, mode changes) are defined
// by the hub library in src/qel, which may depend on every subsystem. The frame delta, which
// the libraries below the hub call, is defined in this library (engine/Qel.cpp).
#include <cstdint>

#include "FileRefusal.h"
#include "FrameLimiter.h"

class Logger;
class ErrorManager;
class QelInput;
class QelGraphics;
class QelAudio;
class QelNetwork;
class FileManager;
class ResourceManager;
class TimeKeeper;
class Console;
class FontGDI;
class EventManager;
class Language;
class MemoryIniFile;
class Context;
union SDL_Event;

enum QelMode { MODE_RESTORE_PRESENTATION = 1, MODE_INACTIVE = 2, MODE_OK = 3 };

// The graphics device the engine starts with: the OpenGL window, or the null device, which
// opens no window and makes no SDL video or OpenGL call while textures, skins and fonts are
// still made from their files with their sizes (tools and logic tests, without a display).
enum GraphicsDeviceKind { GRAPHICS_OPENGL, GRAPHICS_NULL };

// Indices of the nine per-frame statistics counters.
enum FrameStat {
    STAT_RENDERABLES_DRAWN,
    STAT_RENDERABLES_CONSIDERED,
    STAT_VERTICES,
    STAT_TEXTURES_USED,
    STAT_TEXTURE_PIXELS,
    STAT_COLLISIONS,
    STAT_VBUFFER_WRITES,
    STAT_VISUAL_UPDATES,
    STAT_INVERSE_TRANSFORMS,
    STAT_COUNT
};

// Not polymorphic, and nothing derives from it. Its virtual table and type information would
// be made where the first virtual function is defined, in the hub, and every library below
// that reads a member through `qel` would then need the hub to link: the undefined-behaviour
// sanitizer's vptr check refers to that type information at each such access.
class Qel final {
public:
    // Starts SDL and every subsystem, and publishes the object as the process's engine.
    Qel();
    explicit Qel(GraphicsDeviceKind device);
    // Only publishes the object: nothing started, no subsystem, every member at its start
    // value. The caller adds the subsystems it needs; the destructor takes down those present.
    // For tests and tools that run parts of the engine without its start-up.
    struct Bare {};
    explicit Qel(Bare);
    ~Qel();

    void frame(Context* root);
    void changeQELmode(int targetMode);
    void sdlOnEvent(const SDL_Event& event);
    // The time between the frame limiter's last two boundaries, never negative; with the debug
    // lock off, a held F11 makes it five times as long and a held F10 a tenth of it.
    double getFrameDelta() const;
    double getFrameTime() const;
    float getAverageFrameTime() const;

    Logger* logger = nullptr;
    ErrorManager* errorManager = nullptr;
    QelInput* input = nullptr;
    QelGraphics* graphics = nullptr;
    QelAudio* audio = nullptr;
    QelNetwork* network = nullptr;
    FileManager* fileManager = nullptr;
    ResourceManager* resourceManager = nullptr;
    TimeKeeper* timeKeeper = nullptr;
    Console* console = nullptr;
    FrameLimiter frameLimiter;
    FontGDI* debugFont = nullptr;
    EventManager* eventManager = nullptr;
    Language* language = nullptr;
    MemoryIniFile* config = nullptr;
    // The engine configuration found at start-up but refused (Qel::Qel); nothing refused when
    // its reason is empty.
    FileRefusal configRefusal;

    bool bDebugLock = true;
    int32_t debugLevel = 0;
    int32_t defaultLanguage = -1;
    bool bTickWhilePaused = false;
    double maxFrameDuration = 0.05;
    double forcedFrameRate = 0.0;
    double workFrameRate = 0.0;
    bool bClosing = false;
    bool bMultilanguage = false;
    int32_t singleLanguage = 0;
    bool bHoliday = false;
    int32_t ditherDepth = 0;
    double hardwareMouseScaling = 1.0;
    bool bHasFocus = true;
    bool bRestartPresentation = false;
    int32_t frameCounter = 0;
    // The steps that screens' contents took beyond one a frame (Context::currentStep()), counted
    // with the frames by the engine that ran them.
    int32_t extraSteps = 0;
    int32_t stats[STAT_COUNT] = {};
    int32_t frameRateHistory[512] = {};
    double lastFrameTime = 0.0;
    double workTimeSum = 0.0;
    Context* currentContext = nullptr;
    int32_t qelMode = MODE_OK;
    // The global object list (every live QelBase, used for mode changes and the leak report at
    // shutdown) belongs to the object library, which sits above this header:
    // QelBase::globalObjects(), each child's owner being the object (QelBase::ownerOf).

private:
    // The steps of one frame, in the order frame() runs them.
    enum FrameKind { FRAME_SKIPPED, FRAME_NOT_RUNNING, FRAME_RUNNING };
    FrameKind serveMode();
    void tickFrame(Context* root);
    void drawScreens(Context* root);
    void takeRequestedScreenshot();
    void measureFrame();
    void drawDebugOverlay();
    void presentAndWait(bool running);
    void serveRestartRequest();
};

// The process's engine object; set by the engine's constructor, cleared at shutdown.
inline Qel* qel = nullptr;

// The engine object's input; null without an engine object (a level run headless) or input.
inline QelInput* currentInput() { return qel ? qel->input : nullptr; }
