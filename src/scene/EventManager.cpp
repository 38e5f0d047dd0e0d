#include "scene/EventManager.h"

#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "net/NetRole.h"

// The focus and pointer questions every object can ask; answered by the engine's event manager.
bool QelBase::hasFocus() const {
    EventManager* m = qel ? qel->eventManager : nullptr;
    return m && m->pFocus.get() == this;
}

bool QelBase::containsFocus() const {
    EventManager* m = qel ? qel->eventManager : nullptr;
    return m && m->isInFocusChain(const_cast<QelBase*>(this));
}

bool QelBase::isUnderMouse() const {
    EventManager* m = qel ? qel->eventManager : nullptr;
    return m && m->pUnderMouse.get() == this;
}

EventManager::EventManager() : pRole(this), pFocus(this), pUnderMouse(this) {}

EventManager::~EventManager() {
    pUnderMouse.set(nullptr);
    pFocus.set(nullptr);
    pRole.set(nullptr);
}

void EventManager::deliverEvent(Event* event, QelBase* target) {
    event->target = target;
    event->manager = this;
    // A handler may destroy the target (a button that closes its dialog): a reference without
    // holder watches it silently, and delivery stops once it is gone.
    Reference<QelBase> alive(nullptr);
    alive.set(target);
    QelBase* up = target->parentObject();
    if (up && up->captureEvent(event))
        return;
    if (!alive.get())
        return;
    if (!target->bDisabled && target->onEvent(event))
        return;
    if (!alive.get())
        return;
    up = target->parentObject();
    if (up)
        up->bubbleEvent(event);
}

void EventManager::sendEvent(int32_t code, QelBase* source, QelBase* target) {
    if (!target)
        target = source;
    if (!target)
        return;
    Event event;
    event.code = code;
    event.source = source;
    deliverEvent(&event, target);
}

void EventManager::setFocus(QelBase* object) {
    QelBase* old = pFocus.get();
    if (old == object)
        return;
    // The new focus is watched while the old one hears of it, in case its handler destroys it.
    Reference<QelBase> next(nullptr);
    next.set(object);
    if (old) {
        Event lost;
        lost.code = EVENT_FOCUS_LOST;
        lost.source = this;
        lost.extra = object;
        deliverEvent(&lost, old);
    }
    pFocus.set(next.get());
    if (QelBase* now = pFocus.get()) {
        Event gained;
        gained.code = EVENT_FOCUS_GAINED;
        gained.source = this;
        deliverEvent(&gained, now);
    }
}

bool EventManager::isInFocusChain(QelBase* object) const {
    for (QelBase* o = pFocus.get(); o; o = o->parentObject())
        if (o == object)
            return true;
    return false;
}

void EventManager::update(QelBase* root) {
    QelInput* input = qel ? qel->input : nullptr;
    // Without a role of its own the manager leaves the current one in place for the handlers.
    if (NetRole* role = pRole.get())
        NetRole::setCurrent(role);

    int skip = input && input->keys[key::DIK_TAB] ? 1 : 0;
    pUnderMouse.set(root ? root->pickObject(&skip) : nullptr);

    QelBase* focus = pFocus.get();
    if (focus && (focus->inactive || focus->isDisabled()))
        setFocus(nullptr);

    if (input) {
        bool pressed = input->mouseButtons[0] && !input->oldMouseButtons[0];
        if (pressed) {
            pressPos = input->mousePos;
            QelBase* under = pUnderMouse.get();
            if (under != pFocus.get() && !(under && under->isDisabled()))
                setFocus(under);
        }
        V3 d = input->mousePos - pressPos;
        if (pressed && d.x * d.x + d.y * d.y + d.z * d.z < 2.0f * 2.0f)
            sendEvent(EVENT_CLICK, this, pFocus.get());
        const V3& move = input->mouseDelta;
        if (move.x != 0.0f || move.y != 0.0f || move.z != 0.0f) {
            sendEvent(EVENT_POINTER_MOVED, this, pFocus.get());
            if (input->mouseButtons[0])
                sendEvent(EVENT_DRAG, this, pFocus.get());
        }
        if (input->getKeyRepeated())
            sendEvent(EVENT_KEY, this, pFocus.get());
    }

    // No role stays current after the frame's events, whichever was current before.
    NetRole::setCurrent(nullptr);
}
