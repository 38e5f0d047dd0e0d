#pragma once
// The engine object: one per process, the hub through which every subsystem reaches the
// others. Its data is declared here, low in the build, so that every library can read the
// shared state (frame counter, statistics, debug switches, subsystem pointers); the parts that
// create and drive the subsystems (constructor, destructor, frame, mode changes) are defined
// by the hub library in src/qel, which may depend on every subsystem.
#include <cstdint>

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
    Qel();
    ~Qel();

    void frame(Context* root);
    void changeQELmode(int targetMode);
    void sdlOnEvent(const SDL_Event& event);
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
    int32_t stats[STAT_COUNT] = {};
    int32_t frameRateHistory[512] = {};
    double lastFrameTime = 0.0;
    double workTimeSum = 0.0;
    Context* currentContext = nullptr;
    int32_t qelMode = MODE_OK;
    // The global object list (every live QelBase, used for mode changes and the leak report at
    // shutdown) belongs to the object library, which sits above this header:
    // QelBase::globalObjects(), each child's owner being the object (QelBase::ownerOf).
};

// The process's engine object; set by the engine's constructor, cleared at shutdown.
inline Qel* qel = nullptr;
