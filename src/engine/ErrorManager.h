#pragma once
// The single exit for every unrecoverable condition and failed assertion: frees the input,
// saves a crash screenshot, leaves full screen, logs and prints the message, copies the log to
// the crash log and ends the process with exit code -1. Nothing is saved.
//
// The steps that belong to the input, the window and OpenGL are done by the subsystems that own
// them (FatalPathSteps); they add them when they start and remove them when they go. The path
// cannot re-enter itself, and raised on another thread than the main one it only logs, copies
// the crash log and ends the process.
#include "engine/UString.h"

class FatalPathSteps;

class ErrorManager {
public:
    ErrorManager();
    virtual ~ErrorManager();

    [[noreturn]] void error(const char* format, ...) U3_PRINTF(2, 3);
    static UString getGLErrorString(unsigned code);

    // The fatal path on an already formatted message; works without an error manager, a
    // logger or an engine object (only the steps whose parts exist are done).
    [[noreturn]] static void fatal(const UString& message);

    // The steps of a subsystem, run by the fatal path until they are removed; adding the same
    // object twice adds it once.
    static void addSteps(FatalPathSteps* steps);
    static void removeSteps(FatalPathSteps* steps);
    // Forgets every added step: a forked test child that must not touch the window it shares.
    static void clearSteps();

    // The thread on which the window and OpenGL live; taken when the error manager is made.
    static void markMainThread();
    static bool onMainThread();
};
