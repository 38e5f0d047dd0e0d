#include "scene/Context.h"

#include "engine/Log.h"
#include "engine/Matrix.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "scene/Camera.h"
#include "scene/SceneGraphics.h"

U3_IMPLEMENT_CLASS(Context, QelBase, BasicLink)

Context* QelBase::findContext() {
    QelBase* found = findAncestorOfKind(Context::classDescriptor());
    if (!found)
        QEL_ERROR("Could not find any Context object.");
    return static_cast<Context*>(found);
}

Context::Context() : pCamera(new Camera()) {}

Context::~Context() {
    delete pCamera;
    pCamera = nullptr;
}

void Context::push(Context* context) {
    context->bCloseRequested = false;
    addLast(context);
}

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
    if (delta > qel->maxFrameDuration)
        delta = qel->maxFrameDuration;
    delta *= timeScale;
    deltaTime = delta;
    time += delta;

    if (duration != 0.0 && time > duration)
        bCloseRequested = true;

    if (pCamera) {
        pCamera->tick(time, deltaTime);
        updateMousePosition();
    }
    tickContents(time, deltaTime);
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
    mouseWorldPosPrev = mouseWorldPos;
    if (qel && qel->input && pCamera)
        mouseWorldPos = pCamera->screenToWorld(qel->input->mousePos.x, qel->input->mousePos.y, 0.0f);
    mouseWorldDelta = V3(mouseWorldPos.x - mouseWorldPosPrev.x, mouseWorldPos.y - mouseWorldPosPrev.y,
                         mouseWorldPos.z - mouseWorldPosPrev.z);
}

V3 Context::convertFromContext(Context* other, const V3& worldPoint) const {
    V3 screen = other->pCamera->worldToScreen(worldPoint.x, worldPoint.y, worldPoint.z);
    return pCamera->screenToWorld(screen.x, screen.y, worldPoint.z);
}
