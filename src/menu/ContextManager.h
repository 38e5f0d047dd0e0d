#pragma once
// The screen stack: every screen of the program is pushed here and the last child is the top.
// Only the top screen ticks and draws. Each tick first pops the screens that asked to close
// (deleting those that want it), tells screens when they become or stop being the top, and
// closes the top on Escape (or on a click, for screens that close so) where the screen allows
// it. When the last screen has gone, quitRequested ends the program after the frame.
#include "scene/Context.h"

class ContextManager : public Context {
    U3_DECLARE_CLASS()
public:
    ContextManager();
    ~ContextManager() override;

    // Clears the screen's close request and makes it the new top.
    void push(Context* context);
    Context* getTop() const;

    void tickContents(double time, double dt) override;
    void renderContents() override;

    bool quitRequested = false;
    Context* activeContext = nullptr;
    Context* topContext = nullptr;

private:
    void popClosedScreens();
    void followTop();
    void closeOnInput(Context* top);
};
