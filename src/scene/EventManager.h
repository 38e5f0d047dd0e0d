#pragma once
// Turns each frame's input into events for the objects of the tree: picks the object under the
// mouse, moves the keyboard focus to what the left button goes down on, and sends clicks,
// drags, keys and pointer moves to the focused object. Every event, whoever sends it, travels
// one way: the target's ancestors may capture it on the way down, the target handles it, the
// ancestors may see it on the way back up.
#include "engine/V3.h"
#include "object/Event.h"
#include "object/QelBase.h"
#include "object/ReferenceBase.h"

class NetRole;

class EventManager : public QelBase {
public:
    EventManager();
    ~EventManager() override;

    // Once per running frame, after the screens have ticked.
    void update(QelBase* root);
    void deliverEvent(Event* event, QelBase* target);
    // Sends an event of the manager's own making; the target defaults to the source.
    void sendEvent(int32_t code, QelBase* source, QelBase* target);
    void setFocus(QelBase* object);
    bool isInFocusChain(QelBase* object) const;

    // The role made current while events are delivered, so that remote calls made by event
    // handlers go through it.
    Reference<NetRole> pRole;
    V3 pressPos = V3(0.0f, 0.0f, 0.0f);
    Reference<QelBase> pFocus;
    Reference<QelBase> pUnderMouse;
};
