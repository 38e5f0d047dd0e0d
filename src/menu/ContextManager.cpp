#include "menu/ContextManager.h"

#include "app/ControlKeys.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/TimeKeeper.h"
#include "language/Language.h"
#include "menu/ContextDialog.h"
#include "menu/MousePointer.h"
#include "menu/RadialFader.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"
#include "scene/EventManager.h"

U3_IMPLEMENT_CLASS_NOFACTORY(ContextManager, Context)

namespace {

void clearFocus() {
    if (qel && qel->eventManager)
        qel->eventManager->setFocus(nullptr);
}

// Down now and up in the previous frame.
bool wentDown(const QelInput* input, int keyNumber) {
    return keyNumber >= 0 && keyNumber < key::KEY_COUNT && input->keys[keyNumber] && !input->oldKeys[keyNumber];
}

// The player's settings: the frame-rate counter and the frame cap. Without an application
// object there are no settings to read: no counter.
bool showFps() { return global && global->hst.bShowFps; }
int maximumFps() { return global ? global->hst.maximumFps : 100; }

UColor graphColour(int sample) {
    if (sample <= 30)
        return UColor(128, 0, 0, 255);
    if (sample <= 60)
        return UColor(192, 192, 0, 255);
    return UColor(0, 128, 0, 255);
}

} // namespace

ContextManager::ContextManager() {
    // The stack itself is never closed by Escape; its screens are.
    bEscapeCloses = false;
    pointerLayer = new Context();
    mousePointer = new MousePointer();
    pointerLayer->add(mousePointer);
    faderLayer = new Context();
    fader = new RadialFader();
    faderLayer->add(fader);
}

ContextManager::~ContextManager() {
    delete pointerLayer;
    pointerLayer = nullptr;
    mousePointer = nullptr;
    delete faderLayer;
    faderLayer = nullptr;
    fader = nullptr;
    // A screen that asked to be deleted when closed belongs to the stack and goes with it;
    // any other belongs to whoever made it and is only unlinked.
    while (Context* screen = top()) {
        remove(screen);
        if (screen->bDeleteWhenClosed)
            delete screen;
    }
    activeContext = topContext = nullptr;
}

ContextManager* ContextManager::ofApplication() {
    return global ? static_cast<ContextManager*>(global->contextManager) : nullptr;
}

QelBase* ContextManager::pickObject(int* skip) {
    Context* screen = top();
    return screen ? screen->pickObject(skip) : nullptr;
}

void ContextManager::popClosedScreens() {
    for (Context* screen = top(); screen && screen->bCloseRequested; screen = top()) {
        remove(screen);
        screen->onDeactivate(true);
        clearFocus();
        activeContext = nullptr;
        if (screen->bDeleteWhenClosed)
            delete screen;
    }
}

void ContextManager::activateTop() {
    if (topContext == activeContext)
        return;
    if (activeContext)
        activeContext->onDeactivate(false);
    clearFocus();
    topContext->onActivate(topContext->bFirstActivation);
    topContext->bFirstActivation = false;
    // A closed iris opens over the new top.
    fader->target = 0.0f;
    activeContext = topContext;
}

void ContextManager::closeOnInput() {
    const QelInput* input = qel ? qel->input : nullptr;
    if (!input)
        return;
    if (topContext->bEscapeCloses && wentDown(input, key::DIK_ESCAPE)) {
        if (topContext->bConfirmClose) {
            // A screen that wants its Escape close confirmed asks with the stack's yes/no
            // dialog, which answers into dialogAnswer, instead of closing.
            ContextDialog* dialog = new ContextDialog();
            dialog->message = qelText(Language::CONFIRM);
            dialog->firstCaption = qelText(Language::YES);
            dialog->secondCaption = qelText(Language::NO);
            dialog->result = &dialogAnswer;
            dialog->setup();
            push(dialog);
        } else {
            topContext->bCloseRequested = true;
        }
    }
    // Only a key or button that went down in this frame counts, so a FIRE held from the
    // previous screen does not close the next one.
    if (topContext->bFireCloses && (isControlPressed(HSTblock::CONTROL_FIRE) || input->isMouseClicked()))
        topContext->bCloseRequested = true;
}

void ContextManager::tickContents(double time, double dt) {
    popClosedScreens();
    if (!top()) {
        quitRequested = true;
        topContext = nullptr;
        return;
    }
    topContext = top();
    activateTop();
    if (qel && qel->input)
        qel->input->bUngrabAtEdge = topContext->bShowPointer;
    pointerLayer->doTick(time, dt);
    faderLayer->doTick(time, dt);
    // The screen found above stays the one the input closes, also when it pushed another.
    topContext->doTick(time, dt);
    closeOnInput();
    // A yes in the stack's confirmation dialog closes the screen that asked, beneath the
    // dialog, in the frame of the answer; the next tick pops both.
    if (dialogAnswer == 0) {
        if (Context* beneath = static_cast<Context*>(topContext->prev))
            beneath->bCloseRequested = true;
        dialogAnswer = -1;
    }
}

void ContextManager::renderContents() {
    if (!top() || !topContext)
        return;
    topContext->doRender();
    if (topContext->bShowPointer)
        pointerLayer->doRender();
    faderLayer->doRender();
    if (!topContext->bHideFps && showFps())
        drawFrameRateCounter();
    if (qel && (qel->debugLevel & 4))
        drawFrameRateGraph();
}

void ContextManager::drawFrameRateCounter() {
    // The counter changes at most eight times a second.
    double now = qel->timeKeeper ? qel->timeKeeper->getTime() : 0.0;
    if (now > fpsNextUpdate) {
        fpsNextUpdate = now + 0.125;
        fpsValue = (float)qel->forcedFrameRate;
    }
    FontQuad* font = global ? global->fontSmall : nullptr;
    if (!font || !qel->graphics)
        return;
    // Right-aligned in the top-right corner, or in the bottom-right one where the screen's own
    // display holds the top; not cached: it changes all the time.
    const bool bottom = topContext->bFpsAtBottom;
    const float x = (float)(qel->graphics->fovWidth / 2 - 2), edge = (float)(qel->graphics->fovHeight / 2 - 2);
    font->drawAt(x, bottom ? -edge : edge, 0.0f, UColor(255, 255, 255, 255),
                 FONT_RIGHT | FONT_NOCACHE | (bottom ? FONT_BOTTOM : 0), formatString("%.1lf", (double)fpsValue));
}

void ContextManager::drawFrameRateGraph() {
    QelGraphics* graphics = qel->graphics;
    if (!graphics)
        return;
    graphics->loadIdentity();
    int halfWidth = graphics->fovWidth / 2, halfHeight = graphics->fovHeight / 2;
    VertexBuffer graph(512);
    for (int i = 0; i < 512; ++i) {
        int sample = qel->frameRateHistory[((qel->frameCounter - i) % 512 + 512) % 512];
        graph.vertices[i] =
            Vertex{0.0f, 0.0f, graphColour(sample), (float)(halfWidth - i), (float)(-halfHeight + sample / 4), 0.0f};
    }
    countVertexUpdate();
    graph.draw(nullptr, PRIM_LINE_STRIP, 0, -1);
    float capY = (float)(-halfHeight + maximumFps() / 4);
    drawLine((float)(halfWidth - 512), capY, (float)halfWidth, capY, UColor(0, 0, 255, 255), UColor(0, 0, 255, 255));
}
