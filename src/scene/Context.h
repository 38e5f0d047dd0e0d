#pragma once
// The base of every screen: an object of the tree whose children are what it shows, with its
// own camera and clock, an optional expiry, the mouse in its own world, and the flags by which
// the screen stack decides how it closes and whether the pointer shows.
#include "engine/UColor.h"
#include "engine/V3.h"
#include "object/QelBase.h"

class Camera;

class Context : public QelBase {
    U3_DECLARE_CLASS()
public:
    Context();
    ~Context() override;

    // Runs on the screen's own clock; the arguments are not used. With maxStep set, the contents
    // take the frame in equal steps no longer than maxStep.
    void tick(double time, double dt) override;
    void render() override;

    virtual void doTick(double time, double dt);
    virtual void doRender();
    virtual void onActivate(bool firstTime);
    virtual void onDeactivate(bool closing);
    virtual void tickContents(double time, double dt);
    virtual void renderContents();

    // Screens stacked on this one (the screen stack's): makes context the top, the last child,
    // and clears its close request; whoever ticks the stack activates it on the next tick.
    void push(Context* context);
    // The last screen pushed, or null when none is stacked here.
    Context* top() const;

    void updateMousePosition();
    // A point of another screen's world as it shows on screen, in this screen's world.
    V3 convertFromContext(Context* other, const V3& worldPoint) const;

    // The number of the step that contents take now: it grows by one with each frame of the
    // engine and with each further step a screen's contents take within a frame, so that what
    // an object keeps from the start of a step (a moving hull's pose) or compares with the step
    // before (a touch that goes on) is kept per step.
    static int32_t currentStep();
    // How many equal steps contents limited to maxStep take a frame of delta seconds in (one when
    // maxStep is 0).
    static int stepsFor(double delta, double maxStep);

    bool bCloseRequested = false;
    bool bDeleteWhenClosed = false;
    bool bEscapeCloses = true;
    bool bFireCloses = false;
    bool bConfirmClose = false;
    bool bShowPointer = true;
    bool bHideFps = false;
    // The screen stack's frame-rate counter stands in the bottom-right corner instead of the
    // top-right one: for screens whose own display holds the top of the view (a level's HUD,
    // whose clock takes the top-right corner).
    bool bFpsAtBottom = false;
    double duration = 0.0;
    UColor clearColour = UColor(0, 0, 0, 0);
    Context* pPre = nullptr;
    Context* pPost = nullptr;
    double time = 0.0;
    double deltaTime = 0.0;
    double timeScale = 1.0;
    // The longest step the contents take, in seconds: a longer frame is taken in several equal
    // steps, so that what moves and collides there comes out alike at any frame rate. 0: one
    // step a frame. Not a property: the screen's owner sets it.
    double maxStep = 0.0;
    V3 mouseWorldPos = V3(0.0f, 0.0f, 0.0f);
    V3 mouseWorldPosPrev = V3(0.0f, 0.0f, 0.0f);
    V3 mouseWorldDelta = V3(0.0f, 0.0f, 0.0f);
    Camera* pCamera = nullptr;
    bool bFirstActivation = true;
};
