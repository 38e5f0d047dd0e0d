#pragma once
// The steps of the fatal path that belong to subsystems above the engine's core: the input frees
// mouse and keyboard, the graphics device saves the last frame and leaves full screen. A
// subsystem adds its steps to the error manager when it starts and removes them when it goes;
// the fatal path runs each step of every added object in the order they were added, first all
// input releases, then the screenshots, then the returns to a window, and only on the main
// thread, once.
#include "engine/UString.h"

class FatalPathSteps {
public:
    // Input grab off, cursor shown.
    virtual void releaseInput() {}
    // The last frame as a JPEG file at the path.
    virtual void saveCrashScreenshot(const UString& path) { (void)path; }
    // Back to a window.
    virtual void leaveFullScreen() {}

protected:
    ~FatalPathSteps() = default;
};
