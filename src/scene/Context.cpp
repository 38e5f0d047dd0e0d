/*
 * Runs a screen's frame: a tick advances its clock, then its camera and mouse, then its contents
 * in one or more steps, and a render draws those contents under its camera. Optional layers run
 * before and after, outside the span in which this screen is the engine's current context. That
 * pointer is saved and restored around the contents, so screens can nest. Objects in the tree
 * reach their screen by searching their ancestors.
 */
#include "scene/Context.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/Matrix.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "scene/Camera.h"
#include "scene/SceneGraphics.h"

U3_IMPLEMENT_CLASS(Context, QelBase, BasicLink)

namespace {

// A frame is taken in at most so many steps.
constexpr int MOST_STEPS = 64;

// While a frame's later steps run, what went down in the frame counts as held, not as pressed
// again: a key or button that went down is seen going down by the frame's first step only.
class HeldInput {
public:
    // Copying the present state over the old one makes the two equal, so a comparison of them
    // finds no press or release. The real old state is kept for the destructor.
    explicit HeldInput(QelInput* input) : input(input) {
        if (!input)
            return;
        std::memcpy(keys, input->oldKeys, sizeof keys);
        std::memcpy(buttons, input->oldMouseButtons, sizeof buttons);
        std::memcpy(input->oldKeys, input->keys, sizeof keys);
        std::memcpy(input->oldMouseButtons, input->mouseButtons, sizeof buttons);
    }
    // Runs when the stepping block in tick ends, so the camera's postTick sees the frame's real
    // changes again.
    ~HeldInput() {
        if (!input)
            return;
        std::memcpy(input->oldKeys, keys, sizeof keys);
        std::memcpy(input->oldMouseButtons, buttons, sizeof buttons);
    }
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

private:
    QelInput* input;
    uint8_t keys[key::KEY_COUNT];
    uint8_t buttons[QelInput::MOUSE_BUTTONS];
};

} // namespace

int32_t Context::currentStep() { return qel ? qel->frameCounter + qel->extraSteps : 0; }

// A delta of 0.05 with maxStep 0.02 gives 2.5, hence 3 steps. The small subtraction keeps a
// quotient that rounding left just above 3 from becoming 4. A zero delta still gives one step;
// past the cap of 64, steps grow longer than maxStep.
int Context::stepsFor(double delta, double maxStep) {
    if (!(maxStep > 0.0))
        return 1;
    return std::clamp(static_cast<int>(std::ceil(delta / maxStep - 1e-9)), 1, MOST_STEPS);
}

Context* QelBase::findContext() {
    Context* found = findContextIfAny();
    if (!found)
        QEL_ERROR("Could not find any Context object.");
    return found;
}

Context* QelBase::findContextIfAny() { return static_cast<Context*>(findAncestorOfKind(Context::classDescriptor())); }

Context::Context() : pCamera(new Camera()) {}

Context::~Context() {
    delete pCamera;
    pCamera = nullptr;
}

void Context::push(Context* context) {
    context->bCloseRequested = false;
    addLast(context);
}

// The cast is unchecked: the last child must be a Context, so this is for objects that hold only
// screens.
Context* Context::top() const { return static_cast<Context*>(lastChild); }

void Context::doTick(double time, double dt) { tick(time, dt); }

void Context::doRender() { render(); }

void Context::onActivate(bool firstTime) {}

void Context::onDeactivate(bool closing) {}

void Context::tickContents(double time, double dt) { QelBase::tick(time, dt); }

void Context::renderContents() { QelBase::render(); }

void Context::tick(double, double) {
    // A layer runs on its own clock; it is handed this screen's values as they stand.
    if (pPre)
        pPre->tick(time, deltaTime);

    Context* previous = qel->currentContext;
    qel->currentContext = this;

    double delta = qel->getFrameDelta();
    // The limit applies before timeScale: a 0.5 s frame limited to 0.1 at scale 2 advances the
    // clock by 0.2.
    if (delta > qel->maxFrameDuration)
        delta = qel->maxFrameDuration;
    delta *= timeScale;
    deltaTime = delta;
    time += delta;

    // A duration of 0 means no expiry. This only raises the request; the contents still tick this
    // frame.
    if (duration != 0.0 && time > duration)
        bCloseRequested = true;

    if (pCamera) {
        // The camera goes first because the mouse conversion reads the eye and target it sets.
        pCamera->tick(time, deltaTime);
        updateMousePosition();
    }
    const int steps = stepsFor(deltaTime, maxStep);
    if (steps == 1) {
        tickContents(time, deltaTime);
    } else {
        const double step = deltaTime / steps;
        const double start = time - deltaTime;
        // The first step runs before HeldInput exists, so it alone sees new presses. The members
        // time and deltaTime already hold the whole frame's values; only the arguments are per
        // step.
        tickContents(start + step, step);
        HeldInput held(qel->input);
        for (int i = 2; i <= steps; ++i) {
            ++qel->extraSteps;
            // The last step is given time itself, so rounding in start + i * step cannot leave it
            // off the frame's end.
            tickContents(i == steps ? time : start + i * step, step);
        }
    }
    if (pCamera)
        pCamera->postTick(time, deltaTime);

    qel->currentContext = previous;

    if (pPost)
        pPost->tick(time, deltaTime);
}

void Context::render() {
    if (pPre)
        pPre->render();

    Context* previous = qel->currentContext;
    qel->currentContext = this;

    SceneGraphics* graphics = SceneGraphics::get();
    // A clear colour of four zero bytes, the default, leaves what is already drawn in place.
    if (graphics && (clearColour.r || clearColour.g || clearColour.b || clearColour.a))
        graphics->clear(clearColour);

    // Each screen draws with its own camera and leaves the projection as it found it.
    Matrix projection;
    if (graphics)
        projection = graphics->getProjection();
    if (pCamera)
        pCamera->apply();
    renderContents();
    if (graphics)
        graphics->setProjection(projection);

    qel->currentContext = previous;

    if (pPost)
        pPost->render();
}

void Context::updateMousePosition() {
    // Without input or camera the position stays and the delta becomes zero. A moving camera gives
    // a delta even when the pointer rests.
    mouseWorldPosPrev = mouseWorldPos;
    if (qel && qel->input && pCamera)
        mouseWorldPos = pCamera->screenToWorld(qel->input->mousePos.x, qel->input->mousePos.y, 0.0f);
    mouseWorldDelta = V3(mouseWorldPos.x - mouseWorldPosPrev.x, mouseWorldPos.y - mouseWorldPosPrev.y,
                         mouseWorldPos.z - mouseWorldPosPrev.z);
}

// Both screens need a camera. With both at z -320 looking at depth 0, fovWidth 640 and look-at x 0
// there and 100 here, x 10 becomes screen x 330 and then 110.
V3 Context::convertFromContext(Context* other, const V3& worldPoint) const {
    V3 screen = other->pCamera->worldToScreen(worldPoint.x, worldPoint.y, worldPoint.z);
    return pCamera->screenToWorld(screen.x, screen.y, worldPoint.z);
}
