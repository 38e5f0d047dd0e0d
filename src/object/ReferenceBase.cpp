/*
 * Moves a weak reference from one target's referrer list to another's and tells the holder when a
 * bound reference is cleared.
 */
#include "ReferenceBase.h"

#include "Event.h"
#include "Packet.h"
#include "QelBase.h"
#include "ReferenceList.h"
#include "engine/Qel.h"

ReferenceBase::~ReferenceBase() { set(nullptr); }

void ReferenceBase::set(QelBase* newTarget) {
    QelBase* old = target;
    if (old)
        old->referrers.remove(this);
    // Changed before the event goes out, so a handler that reads the reference already finds null.
    target = newTarget;
    if (newTarget) {
        newTarget->referrers.addLast(this);
        return;
    }
    if (old && holder) {
        Event event;
        event.code = EVENT_REFERENCE_CLEARED;
        event.manager = qel ? qel->eventManager : nullptr;
        event.data = this;
        QelBase::deliverEvent(&event, holder);
    }
}

void ReferenceBase::netSerialize(Packet* packet) {
    QelBase* p = target;
    packet->doPointer2(p);
    if (!packet->bWriting)
        set(p);
}
