/*
 * Ends the program after a fatal error. error formats its message and hands it to fatal, which
 * marks the engine as closing, runs the steps of the added subsystems, logs, prints, saves the
 * crash log and leaves. The list of steps, the main thread's identity and the flag against
 * re-entry belong to the whole process, not to an ErrorManager object.
 */
#include "engine/ErrorManager.h"

#include <algorithm>
#include <atomic>
#include <pthread.h>
#include <vector>

#include "engine/Config.h"
#include "engine/FatalExit.h"
#include "engine/FatalPathSteps.h"
#include "engine/Log.h"
#include "engine/Logger.h"
#include "engine/Platform.h"
#include "engine/Qel.h"

static std::vector<FatalPathSteps*> addedSteps;
static pthread_t mainThread;
// pthread_t has no value for "none", hence this flag; until it is set, every thread counts as the
// main one.
static bool mainThreadKnown = false;
static std::atomic<bool> inFatalPath{false};

void ErrorManager::markMainThread() {
    mainThread = pthread_self();
    mainThreadKnown = true;
}

bool ErrorManager::onMainThread() { return !mainThreadKnown || pthread_equal(mainThread, pthread_self()); }

void ErrorManager::addSteps(FatalPathSteps* steps) {
    if (std::find(addedSteps.begin(), addedSteps.end(), steps) == addedSteps.end())
        addedSteps.push_back(steps);
}

void ErrorManager::removeSteps(FatalPathSteps* steps) { std::erase(addedSteps, steps); }

void ErrorManager::clearSteps() { addedSteps.clear(); }

ErrorManager::ErrorManager() {
    markMainThread();
    qelLog("ErrorManager", "Starting...");
}

ErrorManager::~ErrorManager() {}

void ErrorManager::error(const char* format, ...) {
    UString message;
    va_list args;
    va_start(args, format);
    vformatString(message, format, args);
    va_end(args);
    fatal(message);
}

void ErrorManager::fatal(const UString& message) {
    Logger* logger = qel ? qel->logger : nullptr;
    // The exchange reads and sets in one step, so of several threads failing at once just one sees
    // first as true.
    bool first = !inFatalPath.exchange(true);
    bool mainThread = onMainThread();
    if (qel)
        qel->bClosing = true;

    // The window and OpenGL belong to the main thread, and a second fatal error raised while
    // these steps run must not run them again.
    if (first && mainThread) {
        for (FatalPathSteps* steps : addedSteps)
            steps->releaseInput();
        for (FatalPathSteps* steps : addedSteps)
            steps->saveCrashScreenshot(Config::getCRASHSCREENSHOTfile());
        for (FatalPathSteps* steps : addedSteps)
            steps->leaveFullScreen();
    }

    if (logger)
        logger->log("%s(): %s", "error", message.c_str());
    printError(message);
    if (logger) {
        logger->log("%s(): %s", "error", "Forced exit.");
        if (mainThread)
            logger->saveCrashLog();
        else
            logger->saveCrashLogFromOtherThread();
    }
    if (FatalExit* exitInstead = FatalExit::get()) {
        // leave does not return here, but the process may live on, for instance after a throw; the
        // flag is reset for the next fatal error.
        inFatalPath = false;
        exitInstead->leave();
    }
    if (!mainThread) {
        // The main thread still runs: leave without running exit handlers under its feet.
        fflush(stdout);
        // _Exit need not flush stdio, hence the fflush above; 255 is what a parent process sees of
        // exit code -1.
        _Exit(255);
    }
    exitProgram();
}

UString ErrorManager::getGLErrorString(unsigned code) {
    switch (code) {
    case 0: return "GL_NO_ERROR";
    case 0x500: return "GL_INVALID_ENUM";
    case 0x501: return "GL_INVALID_VALUE";
    case 0x502: return "GL_INVALID_OPERATION";
    case 0x503: return "GL_STACK_OVERFLOW";
    case 0x504: return "GL_STACK_UNDERFLOW";
    case 0x505: return "GL_OUT_OF_MEMORY";
    default: return "Unknown error.";
    }
}
