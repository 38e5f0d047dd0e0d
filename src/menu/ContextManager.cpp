#include "menu/ContextManager.h"

#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "scene/EventManager.h"

U3_IMPLEMENT_CLASS_NOFACTORY(ContextManager, Context)

namespace {
void clearFocus() {
    if (qel && qel->eventManager)
        qel->eventManager->setFocus(nullptr);
}
} // namespace

ContextManager::ContextManager() {
    // The stack itself is never closed by Escape; its screens are.
    bEscapeCloses = false;
}

ContextManager::~ContextManager() {}

void ContextManager::push(Context* context) {
    context->bCloseRequested = false;
    addLast(context);
}

Context* ContextManager::getTop() const { return static_cast<Context*>(lastChild); }

void ContextManager::popClosedScreens() {
    for (Context* top = getTop(); top && top->bCloseRequested; top = getTop()) {
        remove(top);
        if (activeContext == top)
            activeContext = nullptr;
        top->onDeactivate(true);
        clearFocus();
        if (top->bDeleteWhenClosed)
            delete top;
        if (!getTop())
            quitRequested = true;
    }
}

void ContextManager::followTop() {
    Context* top = getTop();
    if (top == activeContext)
        return;
    if (activeContext) {
        activeContext->onDeactivate(false);
        clearFocus();
    }
    activeContext = top;
    if (top) {
        top->onActivate(top->bFirstActivation);
        top->bFirstActivation = false;
        if (qel && qel->input)
            qel->input->bUngrabAtEdge = top->bShowPointer;
    }
}

void ContextManager::closeOnInput(Context* top) {
    if (!top->bEscapeCloses || !qel || !qel->input)
        return;
    QelInput* input = qel->input;
    if (input->keys[key::DIK_ESCAPE] && !input->oldKeys[key::DIK_ESCAPE])
        top->bCloseRequested = true;
    if (top->bFireCloses && input->isMouseClicked())
        top->bCloseRequested = true;
}

void ContextManager::tickContents(double time, double dt) {
    popClosedScreens();
    followTop();
    topContext = getTop();
    if (!topContext)
        return;
    if (topContext->pPointer)
        topContext->pPointer->tick(time, dt);
    topContext->doTick(time, dt);
    closeOnInput(topContext);
}

void ContextManager::renderContents() {
    if (topContext && topContext->parent == this)
        topContext->doRender();
}
