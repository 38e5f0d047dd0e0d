#pragma once
// The record every event travels in, whoever sends it.
#include <cstdint>

class QelBase;
class EventManager;

enum EventCode {
    EVENT_REFERENCE_CLEARED = 0, // a bound weak reference became null; data is the reference
    EVENT_REFRESH = 1, // the referenced object asks its referrers to refresh
    EVENT_FOCUS_LOST = 2, // extra is the object that receives the focus next, or null
    EVENT_FOCUS_GAINED = 3,
    EVENT_CLICK = 4,
    EVENT_DRAG = 5,
    EVENT_KEY = 6,
    EVENT_POINTER_MOVED = 7,
    EVENT_VALUE_CHANGED = 8, // sent by an object whose value the user has edited
    EVENT_EDITED = 9, // the editor asks an edited object to refresh itself after one of its values changed
};

struct Event {
    int32_t code = 0;
    QelBase* source = nullptr;
    QelBase* target = nullptr;
    EventManager* manager = nullptr;
    void* data = nullptr;
    void* extra = nullptr;
};
