/*
 * Holds the registered drawer in one static pointer, which it never deletes.
 */
#include "NetDebugDraw.h"

static NetDebugDraw* registered = nullptr;

NetDebugDraw* NetDebugDraw::set(NetDebugDraw* drawer) {
    NetDebugDraw* previous = registered;
    registered = drawer;
    return previous;
}

NetDebugDraw* NetDebugDraw::get() { return registered; }
