#pragma once
// The screen stack: every screen of the program is pushed here and the last child is the top.
// Only the top screen ticks and draws. Each tick first pops the screens that asked to close
// (deleting those that want it), tells screens when they become or stop being the top, and
// closes the top on Escape, FIRE or a click where the screen allows it. Over the top screen it
// draws two layers of its own, the mouse pointer and the radial fader, then the frame-rate
// counter and graph when asked for. When the last screen has gone, quitRequested ends the
// program after the frame.
//
// A screen with delete-when-closed belongs to the stack once pushed; any other screen stays
// its creator's and is only unlinked when it is popped.
#include "scene/Context.h"

class MousePointer;
class RadialFader;

class ContextManager : public Context {
    U3_DECLARE_CLASS()
public:
    ContextManager();
    // Takes the pointer and fader layers down; of the screens still on the stack, those it
    // owns are deleted and the others only unlinked.
    ~ContextManager() override;

    // The application object's screen stack (which it holds as a screen), or null before it
    // has one. Screens are pushed on it with Context::push.
    static ContextManager* ofApplication();

    // Only the top screen's objects are found under the mouse.
    QelBase* pickObject(int* skip) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    bool quitRequested = false;
    Context* pointerLayer = nullptr; // owned; its only child is mousePointer
    MousePointer* mousePointer = nullptr;
    Context* faderLayer = nullptr; // owned; its only child is fader
    RadialFader* fader = nullptr;
    // The screen that received the last activation and has not been deactivated or popped since.
    Context* activeContext = nullptr;
    // The top screen found by the latest tick; the render draws this screen.
    Context* topContext = nullptr;
    // The frame-rate counter: the engine's forced frame rate (one over the last frame's whole
    // period, waiting included), refreshed at most eight times a second.
    float fpsValue = 0.0f;
    double fpsNextUpdate = 0.0; // global time of the counter's next refresh
    // The stack's own confirmation dialog answers into this: -1 none, 0 yes, 1 no.
    int dialogAnswer = -1;

private:
    void popClosedScreens();
    void activateTop();
    void closeOnInput();
    void drawFrameRateCounter();
    void drawFrameRateGraph();
};
