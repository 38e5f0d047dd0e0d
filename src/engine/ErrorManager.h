#pragma once
// The single exit for every unrecoverable condition and failed assertion: frees the input,
// saves a crash screenshot, leaves full screen, logs and prints the message, copies the log to
// the crash log and ends the process with exit code -1. Nothing is saved.
//
// The steps that belong to the window and OpenGL are done by subsystems above this library;
// they plug in through the hooks below when they start and clear them when they go. The path
// cannot re-enter itself, and raised on another thread than the main one it only logs, copies
// the crash log and ends the process.
#include "engine/UString.h"

class ErrorManager {
public:
    ErrorManager();
    virtual ~ErrorManager();

    [[noreturn]] void error(const char* format, ...) U3_PRINTF(2, 3);
    static UString getGLErrorString(unsigned code);

    // The fatal path on an already formatted message; works without an error manager, a
    // logger or an engine object (only the steps whose parts exist are done).
    [[noreturn]] static void fatal(const UString& message);

    // Hooks, each empty while its subsystem does not exist.
    struct Hooks {
        void (*releaseInput)() = nullptr; // input grab off, cursor shown
        void (*saveCrashScreenshot)(const UString& path) = nullptr; // the last frame as a JPEG
        void (*leaveFullScreen)() = nullptr; // back to a window, then the
            // platform's error hook
        // In place of ending the process, when set; it must not return. The fuzz harnesses
        // throw from here, so that a file the engine refuses through this path is an answer,
        // not a crash.
        void (*leave)() = nullptr;
    };
    static Hooks hooks;

    // The thread on which the window and OpenGL live; taken when the error manager is made.
    static void markMainThread();
    static bool onMainThread();
};
